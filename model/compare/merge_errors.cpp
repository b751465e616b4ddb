#include "model/compare/merge_errors.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/check/check_context.h"
#include "model/check/joint_index.h"
#include "model/check/rules.h"
#include "model/compare/network_merge.h"

namespace vantrel::compare {

namespace {

using PointKey = std::tuple<std::uint32_t, std::uint32_t, int>;

PointKey KeyOf(const check::JointPoint& point) {
    // -0 and 0 are one place.
    return {std::bit_cast<std::uint32_t>(point.x + 0.0f), std::bit_cast<std::uint32_t>(point.y + 0.0f),
            static_cast<int>(point.graph)};
}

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

// Where three or more end nodes of a network meet (the check names only
// the first of them; all are involved).
class CrowdedPoints {
public:
    explicit CrowdedPoints(const PathNetwork& net) : context_(net) {
        for (const check::JointPoint& point : context_.Joints().points()) {
            if (point.ends.size() < 3) continue;
            ends_[KeyOf(point)] = static_cast<int>(point.ends.size());
            points_.push_back(&point);
        }
    }
    const std::vector<const check::JointPoint*>& points() const { return points_; }
    int EndsAt(const PointKey& key) const {
        const auto found = ends_.find(key);
        return found == ends_.end() ? 0 : found->second;
    }

private:
    check::CheckContext context_;  // the points live in it
    std::map<PointKey, int> ends_;
    std::vector<const check::JointPoint*> points_;
};

}  // namespace

std::vector<NewError> NewErrors(const PathNetwork& merged, const MergeOrigins& origins, const PathNetwork& ours,
                                const PathNetwork& theirs) {
    const auto origin = [&](int object, int input) {
        return object > 0 && object < static_cast<int>(origins.size()) ? origins[object][input] : 0;
    };
    // An object as one side holds it has that side's errors there: only the
    // others are looked at, and the sides' own objects once it is needed.
    const auto asIn = [&](int object, int input) {
        const int number = origin(object, input);
        const PathNetwork& side = input == kOurs ? ours : theirs;
        return number != 0 && std::memcmp(&merged.objects[object], &side.objects[number], sizeof(PathObject)) == 0;
    };
    std::vector<int> fresh;
    for (int g = 1; g <= merged.objectCount; ++g) {
        if (!asIn(g, kOurs) && !asIn(g, kTheirs)) fresh.push_back(g);
    }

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

    const CrowdedPoints mergedPoints(merged);
    std::optional<CrowdedPoints> oursPoints;
    std::optional<CrowdedPoints> theirsPoints;
    for (const check::JointPoint* point : mergedPoints.points()) {
        // Where every end is one side's, as that side holds it, that side
        // has them all on the point too.
        std::vector<int> objects;
        for (const NodeRef end : point->ends) objects.push_back(NodeRefObject(end));
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        const auto allAsIn = [&](int input) {
            return std::all_of(objects.begin(), objects.end(), [&](int object) { return asIn(object, input); });
        };
        if (allAsIn(kOurs) || allAsIn(kTheirs)) continue;
        if (!oursPoints) oursPoints.emplace(ours);
        if (!theirsPoints) theirsPoints.emplace(theirs);
        const PointKey key = KeyOf(*point);
        const int ends = static_cast<int>(point->ends.size());
        if (ends <= std::max(oursPoints->EndsAt(key), theirsPoints->EndsAt(key))) continue;
        found.push_back({"joint-crowded", check::IntText(ends) + " end nodes meet at " + check::PointText(point->x, point->y),
                         std::move(objects)});
    }
    return found;
}

}  // namespace vantrel::compare
