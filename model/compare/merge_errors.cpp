#include "model/compare/merge_errors.h"

#include <algorithm>
#include <bit>
#include <map>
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

// A network's errors: each object's by code and node, and where three or
// more end nodes meet (the check names only the first of them; all are involved).
struct Errors {
    using Key = std::tuple<int, std::string, NodePlace>;
    std::map<Key, int> perObject;
    check::Findings findings;  // those counted in perObject
    std::map<PointKey, int> crowded;  // end nodes at the point
    std::vector<const check::JointPoint*> crowdedPoints;
    bool Any() const { return !findings.empty() || !crowdedPoints.empty(); }
    int Count(int object, const std::string& code, const NodePlace& place) const {
        const auto found = perObject.find({object, code, place});
        return found == perObject.end() ? 0 : found->second;
    }
    int EndsAt(const PointKey& key) const {
        const auto found = crowded.find(key);
        return found == crowded.end() ? 0 : found->second;
    }
};

// Rules that only ever warn: the rest run, and only their errors count.
bool WarnsOnly(std::string_view code) {
    return code == "island" || code == "joint-open" || code == "joint-near" || code == "joint-height" ||
           code == "value-fraction" || code == "lanes-none" || code == "node-after-gap";
}

class ErrorsOf {
public:
    explicit ErrorsOf(const PathNetwork& net) : context_(net) {
        check::Findings findings;
        for (const check::Rule& rule : check::AllRules()) {
            if (rule.code.starts_with("total-") || rule.code == "joint-crowded" || WarnsOnly(rule.code)) continue;
            rule.run(context_, findings);
        }
        for (check::Finding& finding : findings) {
            if (finding.severity != check::Severity::Error || finding.object == check::kNoObject) continue;
            ++errors_.perObject[{finding.object, finding.code, PlaceOf(net, finding)}];
            errors_.findings.push_back(std::move(finding));
        }
        for (const check::JointPoint& point : context_.Joints().points()) {
            if (point.ends.size() < 3) continue;
            errors_.crowded[KeyOf(point)] = static_cast<int>(point.ends.size());
            errors_.crowdedPoints.push_back(&point);
        }
    }
    const Errors& operator*() const { return errors_; }
    const Errors* operator->() const { return &errors_; }

private:
    check::CheckContext context_;  // the joint points live in it
    Errors errors_;
};

}  // namespace

std::vector<NewError> NewErrors(const PathNetwork& merged, const MergeOrigins& origins, const PathNetwork& ours,
                                const PathNetwork& theirs) {
    const ErrorsOf mergedErrors(merged);
    if (!mergedErrors->Any()) return {};
    const ErrorsOf oursErrors(ours);
    const ErrorsOf theirsErrors(theirs);
    const auto origin = [&](int object, int input) {
        return object > 0 && object < static_cast<int>(origins.size()) ? origins[object][input] : 0;
    };

    std::vector<NewError> found;
    std::set<std::pair<int, std::string>> listed;
    for (const check::Finding& finding : mergedErrors->findings) {
        if (listed.count({finding.object, finding.code})) continue;
        const NodePlace place = PlaceOf(merged, finding);
        const int had = std::max(oursErrors->Count(origin(finding.object, kOurs), finding.code, place),
                                 theirsErrors->Count(origin(finding.object, kTheirs), finding.code, place));
        if (mergedErrors->Count(finding.object, finding.code, place) <= had) continue;
        listed.insert({finding.object, finding.code});
        std::string text = finding.message;
        if (finding.node != check::kNoNode) text = "node " + check::IntText(finding.node) + ": " + text;
        found.push_back({finding.code, std::move(text), {finding.object}});
    }
    for (const check::JointPoint* point : mergedErrors->crowdedPoints) {
        const PointKey key = KeyOf(*point);
        const int ends = static_cast<int>(point->ends.size());
        if (ends <= std::max(oursErrors->EndsAt(key), theirsErrors->EndsAt(key))) continue;
        NewError error{"joint-crowded",
                       check::IntText(ends) + " end nodes meet at " + check::PointText(point->x, point->y), {}};
        for (const NodeRef end : point->ends) error.objects.push_back(NodeRefObject(end));
        std::sort(error.objects.begin(), error.objects.end());
        error.objects.erase(std::unique(error.objects.begin(), error.objects.end()), error.objects.end());
        found.push_back(std::move(error));
    }
    return found;
}

}  // namespace vantrel::compare
