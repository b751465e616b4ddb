// The merge's crowded-joint errors, looked for only around the objects the
// merge made, against the same errors found from the check's joint index
// over every end of the three networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "model/check/check_context.h"
#include "model/check/joint_index.h"
#include "model/compare/merge_errors.h"
#include "tests/compare/random_network.h"

namespace vantrel::test {
namespace {

using namespace vantrel::compare;

using PointKey = std::tuple<std::uint32_t, std::uint32_t, int>;

PointKey KeyOf(const check::JointPoint& point) {
    return {std::bit_cast<std::uint32_t>(point.x + 0.0f), std::bit_cast<std::uint32_t>(point.y + 0.0f),
            static_cast<int>(point.graph)};
}

std::map<PointKey, int> CrowdedEnds(const PathNetwork& net) {
    const check::CheckContext context(net);
    std::map<PointKey, int> ends;
    for (const check::JointPoint& point : context.Joints().points()) {
        if (point.ends.size() >= 3) ends[KeyOf(point)] = static_cast<int>(point.ends.size());
    }
    return ends;
}

// Every crowded point of the merged network, in the index's order, that has
// more ends than either side there and is not all one side's objects.
std::vector<NewError> Expected(const PathNetwork& merged, const MergeOrigins& origins, const PathNetwork& ours,
                               const PathNetwork& theirs) {
    const auto asIn = [&](int object, int input) {
        const int number = origins[object][input];
        const PathNetwork& side = input == kOurs ? ours : theirs;
        return number != 0 && std::memcmp(&merged.objects[object], &side.objects[number], sizeof(PathObject)) == 0;
    };
    const auto oursEnds = CrowdedEnds(ours);
    const auto theirsEnds = CrowdedEnds(theirs);
    const auto endsAt = [](const std::map<PointKey, int>& ends, const PointKey& key) {
        const auto found = ends.find(key);
        return found == ends.end() ? 0 : found->second;
    };
    std::vector<NewError> expected;
    const check::CheckContext context(merged);
    for (const check::JointPoint& point : context.Joints().points()) {
        if (point.ends.size() < 3) continue;
        std::vector<int> objects;
        for (const NodeRef end : point.ends) objects.push_back(NodeRefObject(end));
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        for (const int input : {kOurs, kTheirs}) {
            if (std::all_of(objects.begin(), objects.end(), [&](int g) { return asIn(g, input); })) objects.clear();
        }
        if (objects.empty()) continue;
        const int ends = static_cast<int>(point.ends.size());
        if (ends <= std::max(endsAt(oursEnds, KeyOf(point)), endsAt(theirsEnds, KeyOf(point)))) continue;
        expected.push_back({"joint-crowded",
                            check::IntText(ends) + " end nodes meet at " + check::PointText(point.x, point.y), objects});
    }
    return expected;
}

// Moves end node `slot` of the object onto one of a few points shared by
// all the networks, so that ends pile up there; some points at -0, some
// in other cells' corners.
void OntoAHotPoint(PathObject& object, SplitMix64& random) {
    static const float kPoints[][2] = {{0.0f, -0.0f}, {-0.0f, 0.0f}, {16.0f, 16.0f}, {15.9375f, 16.0f},
                                       {-1.0f, 3.5f}, {3.5f, -1.0f}, {16.0f, 15.9375f}};
    std::vector<int> ends;
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (object.nodes[s].kind == 1.0f) ends.push_back(s);
    }
    if (ends.empty()) return;
    const auto& point = kPoints[random.below(std::size(kPoints))];
    PathNode& node = object.nodes[ends[random.below(ends.size())]];
    node.x = point[0];
    node.y = point[1];
}

TEST(MergeErrorsTest, CrowdedJointsAreThoseTheWholeIndexFinds) {
    int found = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SplitMix64 random(seed * 0x9E3779B97F4A7C15ull);
        const auto ours = RandomNetwork(random, 6 + random.below(30));
        for (int g = 1; g <= ours->objectCount; ++g) {
            if (random.oneIn(2)) OntoAHotPoint(ours->objects[g], random);
        }
        auto theirs = CopyOf(*ours);
        auto merged = CopyOf(*ours);
        MergeOrigins origins(1);
        for (int g = 1; g <= ours->objectCount; ++g) {
            origins.push_back({g, g, g});
            // Each object as ours holds it, as theirs does, or as neither.
            switch (random.below(4)) {
                case 0: break;
                case 1: OntoAHotPoint(theirs->objects[g], random); merged->objects[g] = theirs->objects[g]; break;
                case 2: OntoAHotPoint(theirs->objects[g], random); break;
                default: OntoAHotPoint(merged->objects[g], random); break;
            }
            if (random.oneIn(12)) origins.back()[random.oneIn(2) ? kOurs : kTheirs] = 0;
        }
        std::vector<NewError> crowded;
        for (NewError& error : NewErrors(*merged, origins, *ours, *theirs)) {
            if (error.code == "joint-crowded") crowded.push_back(std::move(error));
        }
        const std::vector<NewError> expected = Expected(*merged, origins, *ours, *theirs);
        ASSERT_EQ(crowded.size(), expected.size()) << "seed " << seed;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(crowded[k].text, expected[k].text) << "seed " << seed;
            EXPECT_EQ(crowded[k].objects, expected[k].objects) << "seed " << seed;
        }
        found += static_cast<int>(expected.size());
    }
    // The cases reach points that are new, in several orders.
    EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace vantrel::test
