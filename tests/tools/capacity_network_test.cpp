/*
 * Checks the generated full-size network for structure, for dependence on its seed and for a
 * lossless trip through the path file text. The network for seed 42 is built once and shared by
 * the tests here, which only read it; a test that changed it would affect those that run after it.
 * Fresh networks are filled or read beside it for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

// The end-node rule, written out here on its own: a node's own link and the
// links pointing at it add up to at most one.
bool EndNode(const PathObject& object, int n) {
    // Slots with kind 0 are skipped because a zeroed nextNode would otherwise count as a link to
    // node 0.
    int incoming = 0;
    for (const PathNode& node : object.nodes) {
        if (node.kind != 0 && node.nextNode == static_cast<float>(n)) ++incoming;
    }
    // A leaf with its own link and nothing pointing at it gives 0 + 1, and a root with one child
    // gives 1 + 0, so both are end nodes. A node in mid-chain gives 1 + 1 and is not.
    return incoming + (object.nodes[n].nextNode == -1.0f ? 0 : 1) <= 1;
}

class CapacityNetworkTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        net_ = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*net_, 42);
    }
    static void TearDownTestSuite() { net_.reset(); }
    static std::unique_ptr<PathNetwork> net_;
};
std::unique_ptr<PathNetwork> CapacityNetworkTest::net_;

TEST_F(CapacityNetworkTest, EveryObjectIsOneWellFormedTreeOfTwelve) {
    ASSERT_EQ(net_->objectCount, PathNetwork::kCapacity);
    std::set<ObjectType> types;
    for (int g = 1; g <= net_->objectCount; ++g) {
        const PathObject& object = net_->objects[g];
        types.insert(object.type);
        int roots = 0;
        bool seenEnd = false;
        for (int n = 0; n < 12; ++n) {
            const PathNode& node = object.nodes[n];
            // Only 1 and 2 pass, so this also proves that none of the twelve nodes is unused.
            ASSERT_EQ(node.kind, EndNode(object, n) ? 1.0f : 2.0f) << g << ":" << n;
            // Canonical order puts the kind 2 nodes before the end nodes; a 2 after the first 1
            // breaks it.
            ASSERT_FALSE(seenEnd && node.kind == 2.0f) << "not canonical, object " << g;
            seenEnd = seenEnd || node.kind == 1.0f;
            if (node.nextNode == -1.0f) ++roots;
            ASSERT_LE(std::fabs(node.x), 2000.0f);
            ASSERT_LE(std::fabs(node.y), 2000.0f);
            // Following the links reaches the root within twelve steps.
            int at = n, steps = 0;
            while (object.nodes[at].nextNode != -1.0f && steps <= 12) {
                at = LinkIndex(object.nodes[at].nextNode);
                // Stops the test before a negative index is used on the next turn of the loop.
                ASSERT_GE(at, 0) << g << ":" << n;
                ++steps;
            }
            // Twelve nodes in a single chain have 11 links. In a cycle the loop gives up at 13
            // steps, which fails here instead of hanging.
            ASSERT_LE(steps, 11) << "cycle in object " << g;
        }
        ASSERT_EQ(roots, 1) << g;
    }
    EXPECT_EQ(types, (std::set<ObjectType>{ObjectType::Ped, ObjectType::Car, ObjectType::Boat}));
    EXPECT_TRUE(net_->objects[PathNetwork::kSlots - 1].nodes[0].kind != 0);
}

TEST_F(CapacityNetworkTest, TheSeedDecidesTheNetwork) {
    auto same = std::make_unique<PathNetwork>();
    auto other = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*same, 42);
    capacity::FillCapacityNetwork(*other, 43);
    // The networks are compared as written files, so a difference counts only if it reaches the
    // text.
    const std::string file = WritePathFile(*net_, nullptr);
    EXPECT_SAME_BYTES(file, WritePathFile(*same, nullptr));
    EXPECT_NE(WritePathFile(*other, nullptr), file);
}

TEST_F(CapacityNetworkTest, ItsFileReadsBackUnchanged) {
    const std::string file = WritePathFile(*net_, nullptr);
    auto back = std::make_unique<PathNetwork>();
    const ReadOutcome outcome = ReadPathSection(file, *back, ReadRules::Load, nullptr);
    EXPECT_FALSE(outcome.truncated);
    ASSERT_EQ(back->objectCount, net_->objectCount);
    for (int g = 1; g <= net_->objectCount; ++g) {
        ASSERT_EQ(back->objects[g].type, net_->objects[g].type);
        for (int n = 0; n < 12; ++n) {
            for (int f = 0; f < 12; ++f) {
                // Exact equality, with no tolerance: each value has to survive being written as
                // decimal text and parsed again.
                ASSERT_EQ(back->objects[g].nodes[n].field(f), net_->objects[g].nodes[n].field(f));
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::test
