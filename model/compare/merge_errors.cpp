#include "model/compare/merge_errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/check/check_context.h"
#include "model/check/rules.h"
#include "model/compare/network_merge.h"

namespace vantrel::compare {

namespace {

// A point by its x and y (-0 and 0 as one) and its graph.
using PointKey = std::tuple<std::uint32_t, std::uint32_t, int>;

// A finding's node by where it stands, as a node is known across the three
// inputs; none for a finding about a whole object.
using NodePlace = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, bool>;

NodePlace PlaceOf(const PathNetwork& net, const check::Finding& finding) {
    if (finding.node < 0 || finding.node >= PathObject::kNodeSlots) return {0, 0, 0, false};
    const PathNode& node = net.objects[finding.object].nodes[finding.node];
    return {std::bit_cast<std::uint32_t>(node.x + 0.0f), std::bit_cast<std::uint32_t>(node.y + 0.0f),
            std::bit_cast<std::uint32_t>(node.z + 0.0f), true};
}

// Errors of some of a network's objects, by code and node: the rules that
// look at one object at a time, run on those objects alone.
class ObjectErrors {
public:
    ObjectErrors(const PathNetwork& net, const std::vector<int>& objects);
    int Count(int object, const std::string& code, const NodePlace& place) const {
        const auto found = counts_.find({object, code, place});
        return found == counts_.end() ? 0 : found->second;
    }
    const check::Findings& findings() const { return findings_; }  // numbered as in the network

private:
    std::map<std::tuple<int, std::string, NodePlace>, int> counts_;
    check::Findings findings_;
};

// Rules that only ever warn: the rest run, and only their errors count.
bool WarnsOnly(std::string_view code) {
    return code == "island" || code == "joint-open" || code == "joint-near" || code == "joint-height" ||
           code == "value-fraction" || code == "lanes-none" || code == "node-after-gap";
}

ObjectErrors::ObjectErrors(const PathNetwork& net, const std::vector<int>& objects) {
    if (objects.empty()) return;
    auto alone = std::make_unique<PathNetwork>();
    for (const int g : objects) alone->objects[++alone->objectCount] = net.objects[g];
    const check::CheckContext context(*alone);
    check::Findings findings;
    for (const check::Rule& rule : check::AllRules()) {
        if (rule.code.starts_with("total-") || rule.code.starts_with("joint-") || WarnsOnly(rule.code)) continue;
        rule.run(context, findings);
    }
    for (check::Finding& finding : findings) {
        if (finding.severity != check::Severity::Error || finding.object == check::kNoObject) continue;
        const NodePlace place = PlaceOf(*alone, finding);
        finding.object = objects[static_cast<std::size_t>(finding.object) - 1];
        ++counts_[{finding.object, finding.code, place}];
        findings_.push_back(std::move(finding));
    }
}

// End nodes as the joint rules take them: live nodes of the written
// objects, of end kind, at a finite place; each with its point's key.
template <class Visit>
void ForEachEnd(const PathNetwork& net, int object, Visit visit) {
    const PathObject& o = net.objects[object];
    if (o.type == ObjectType::None) return;
    const int graph = static_cast<int>(check::GraphOf(o.type));
    for (int n = 0; n < PathObject::kNodeSlots && o.nodes[n].kind != 0.0f; ++n) {
        const PathNode& node = o.nodes[n];
        if (!check::IsEndKind(node.kind) || !std::isfinite(node.x) || !std::isfinite(node.y)) continue;
        visit(PointKey{std::bit_cast<std::uint32_t>(node.x + 0.0f), std::bit_cast<std::uint32_t>(node.y + 0.0f), graph},
              MakeNodeRef(object, n));
    }
}

template <class Visit>
void ForEachEnd(const PathNetwork& net, Visit visit) {
    const int last = std::clamp(net.objectCount, 0, PathNetwork::kCapacity);
    for (int g = 1; g <= last; ++g) ForEachEnd(net, g, visit);
}

// The joint index's cells reach this far from the origin.
constexpr double kCellLimit = static_cast<double>((std::int64_t{1} << 30) - 2);

// The joint index's order of points: by graph, one-unit row and column, then y and x.
auto PointOrder(const PointKey& key) {
    const float x = std::bit_cast<float>(std::get<0>(key));
    const float y = std::bit_cast<float>(std::get<1>(key));
    const auto cell = [](float v) { return std::clamp(std::floor(static_cast<double>(v)), -kCellLimit, kCellLimit); };
    return std::make_tuple(std::get<2>(key), cell(y), cell(x), y, x);
}

// The points a merge may have crowded: where an end of one of `objects` stands.
struct Point {
    PointKey key;
    std::vector<NodeRef> ends;  // in the merged network, ascending
    int oursEnds = 0;
    int theirsEnds = 0;
};

}  // namespace

std::vector<NewError> NewErrors(const PathNetwork& merged, const MergeOrigins& origins, const PathNetwork& ours,
                                const PathNetwork& theirs) {
    const auto origin = [&](int object, int input) {
        return object > 0 && object < static_cast<int>(origins.size()) ? origins[object][input] : 0;
    };
    // An object as one side holds it has that side's errors there: only the
    // others are looked at, and the sides' own objects once it is needed.
    const auto sameAs = [&](int object, int input) {
        const int number = origin(object, input);
        const PathNetwork& side = input == kOurs ? ours : theirs;
        return number != 0 && std::memcmp(&merged.objects[object], &side.objects[number], sizeof(PathObject)) == 0;
    };
    const std::size_t count = static_cast<std::size_t>(std::max(merged.objectCount, 0)) + 1;
    std::array<std::vector<bool>, 3> as{std::vector<bool>(), std::vector<bool>(count), std::vector<bool>(count)};
    std::vector<int> fresh, notOurs, notTheirs;
    for (int g = 1; g <= merged.objectCount; ++g) {
        as[kOurs][g] = sameAs(g, kOurs);
        as[kTheirs][g] = sameAs(g, kTheirs);
        if (!as[kOurs][g]) notOurs.push_back(g);
        if (!as[kTheirs][g]) notTheirs.push_back(g);
        if (!as[kOurs][g] && !as[kTheirs][g]) fresh.push_back(g);
    }
    const auto asIn = [&](int object, int input) {
        return object > 0 && static_cast<std::size_t>(object) < count && as[input][object];
    };

    std::vector<NewError> found;
    const ObjectErrors mergedErrors(merged, fresh);
    if (!mergedErrors.findings().empty()) {
        std::vector<int> oursObjects, theirsObjects;
        for (const int g : fresh) {
            if (origin(g, kOurs)) oursObjects.push_back(origin(g, kOurs));
            if (origin(g, kTheirs)) theirsObjects.push_back(origin(g, kTheirs));
        }
        const ObjectErrors oursErrors(ours, oursObjects);
        const ObjectErrors theirsErrors(theirs, theirsObjects);
        std::set<std::pair<int, std::string>> listed;
        for (const check::Finding& finding : mergedErrors.findings()) {
            if (listed.count({finding.object, finding.code})) continue;
            const NodePlace place = PlaceOf(merged, finding);
            const int had = std::max(oursErrors.Count(origin(finding.object, kOurs), finding.code, place),
                                     theirsErrors.Count(origin(finding.object, kTheirs), finding.code, place));
            if (mergedErrors.Count(finding.object, finding.code, place) <= had) continue;
            listed.insert({finding.object, finding.code});
            std::string text = finding.message;
            if (finding.node != check::kNoNode) text = "node " + check::IntText(finding.node) + ": " + text;
            found.push_back({finding.code, std::move(text), {finding.object}});
        }
    }

    // A point where every end is one side's, as that side holds it, has
    // them all in that side too: only points with an end of an object
    // holding neither side's version there, of each side, are looked at.
    if (notOurs.empty() || notTheirs.empty()) return found;
    std::vector<Point> points;
    for (const int g : notOurs.size() <= notTheirs.size() ? notOurs : notTheirs) {
        ForEachEnd(merged, g, [&](const PointKey& key, NodeRef) { points.push_back({key, {}}); });
    }
    std::sort(points.begin(), points.end(), [](const Point& x, const Point& y) { return x.key < y.key; });
    points.erase(std::unique(points.begin(), points.end(), [](const Point& x, const Point& y) { return x.key == y.key; }),
                 points.end());
    // The points by key, by open addressing: every end of three networks is looked up.
    std::vector<Point*> slots(std::bit_ceil(2 * points.size() + 2), nullptr);
    const auto slotOf = [&](const PointKey& key) {
        const std::uint64_t mixed = ((static_cast<std::uint64_t>(std::get<0>(key)) << 32 | std::get<1>(key)) +
                                     static_cast<std::uint64_t>(std::get<2>(key))) * 0x9E3779B97F4A7C15ull;
        std::size_t slot = static_cast<std::size_t>(mixed >> 24) & (slots.size() - 1);
        while (slots[slot] && slots[slot]->key != key) slot = (slot + 1) & (slots.size() - 1);
        return slot;
    };
    for (Point& point : points) slots[slotOf(point.key)] = &point;
    const auto pointAt = [&](const PointKey& key) { return slots[slotOf(key)]; };
    ForEachEnd(merged, [&](const PointKey& key, NodeRef ref) {
        if (Point* point = pointAt(key)) point->ends.push_back(ref);
    });
    std::vector<Point*> crowded;  // in the check's order
    for (Point& point : points) {
        if (point.ends.size() >= 3) crowded.push_back(&point);
    }
    std::sort(crowded.begin(), crowded.end(),
              [](const Point* x, const Point* y) { return PointOrder(x->key) < PointOrder(y->key); });
    bool sidesCounted = false;
    for (const Point* crowdedPoint : crowded) {
        const Point& point = *crowdedPoint;
        std::vector<int> objects;
        for (const NodeRef end : point.ends) objects.push_back(NodeRefObject(end));
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        const auto allAsIn = [&](int input) {
            return std::all_of(objects.begin(), objects.end(), [&](int object) { return asIn(object, input); });
        };
        if (allAsIn(kOurs) || allAsIn(kTheirs)) continue;
        if (!sidesCounted) {
            sidesCounted = true;
            ForEachEnd(ours, [&](const PointKey& key, NodeRef) {
                if (Point* at = pointAt(key)) ++at->oursEnds;
            });
            ForEachEnd(theirs, [&](const PointKey& key, NodeRef) {
                if (Point* at = pointAt(key)) ++at->theirsEnds;
            });
        }
        const int ends = static_cast<int>(point.ends.size());
        if (ends <= std::max(point.oursEnds, point.theirsEnds)) continue;
        const float x = std::bit_cast<float>(std::get<0>(point.key));
        const float y = std::bit_cast<float>(std::get<1>(point.key));
        found.push_back({"joint-crowded", check::IntText(ends) + " end nodes meet at " + check::PointText(x, y),
                         std::move(objects)});
    }
    return found;
}

}  // namespace vantrel::compare
