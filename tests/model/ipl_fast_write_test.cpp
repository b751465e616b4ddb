// The writer's in-place formatting against the reference writing: the same
// bytes and progress calls for every network, special values included.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <iterator>
#include <memory>
#include <string>

#include "ipl_test_util.h"
#include "tests/support/same_bytes.h"
#include "tests/support/ipl_reference/ipl_reference.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {
namespace {


using Random = SplitMix64;

// A field value: the file's usual sixteenths and small integers, any float
// at all, and the edges where the text changes form.
float FieldValue(Random& random) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The list sits on both sides of points where a conversion can change: 2147483520 is the
    // largest float below 2^31, 9.2e18 and 9.3e18 lie on either side of 2^63, and 3.4e37 times 16
    // is beyond the largest float. The two long decimals lose nothing when divided by 16, so
    // multiplying by 16 gives the same float back.
    static const float kEdges[] = {0.0f,       -0.0f,       0.5f,        -0.5f,       0.999999f,
                                   -0.0001f,   1e-40f,      2147483520.f, 2147483648.f, -2147483648.f,
                                   9.2e18f,    -9.2e18f,    9.3e18f,     1e20f,       3.4e37f,
                                   kMax,       -kMax,       kInf,        -kInf,       std::nanf(""),
                                   20000.123046875f / 16,   99.99990081787109f / 16,  0.0625f};
    switch (random.below(4)) {
        // Whole sixteenths from -2000 to 1999.9375, each of which a float holds exactly.
        case 0: return static_cast<float>(random.below(64000) - 32000) / 16.0f;
        case 1: return static_cast<float>(random.below(25) - 12);
        // Any 32 bits are taken as a float, so NaNs with odd payloads, infinities and subnormals
        // can turn up.
        case 2: return std::bit_cast<float>(static_cast<std::uint32_t>(random.next()));
        default: return kEdges[random.below(static_cast<int>(std::size(kEdges)))];
    }
}

TEST(FastWrite, FormatCoordinateMatchesTheReference) {
    Random random(11);
    for (int i = 0; i < 200000; ++i) {
        const float v = FieldValue(random);
        // The value is printed as its bits, since a decimal print would not tell one NaN from
        // another.
        ASSERT_EQ(FormatCoordinate(v), ipl_reference::FormatCoordinate(v)) << std::bit_cast<std::uint32_t>(v);
    }
}

TEST(FastWrite, WritePathFileMatchesTheReferenceOnRandomNetworks) {
    Random random(12);
    auto net = NewNetwork();
    // The cast 7 stands beside the named types so that both writers must agree on such a value
    // too.
    static const ObjectType kTypes[] = {ObjectType::Car, ObjectType::Ped, ObjectType::Boat,
                                        ObjectType::None, static_cast<ObjectType>(7)};
    for (int round = 0; round < 40; ++round) {
        // One network serves all the rounds, so the objects of a larger round must go before a
        // smaller one is filled.
        ClearNetwork(*net);
        // Now and then more objects than the network holds, or a count out of range.
        net->objectCount = round % 10 == 9 ? PathNetwork::kCapacity + 3 : random.below(300);
        if (round == 5) net->objectCount = -2;
        // The count may exceed the slots on purpose, but the filling must stay inside the array,
        // so it is capped here. With the count at -2 the loop below does not run.
        const int filled = std::min(net->objectCount, PathNetwork::kCapacity);
        for (int g = 1; g <= filled; ++g) {
            net->objects[g].type = kTypes[random.below(static_cast<int>(std::size(kTypes)))];
            for (PathNode& node : net->objects[g].nodes) {
                for (int f = 0; f < PathNode::kFieldCount; ++f) node.field(f) = FieldValue(random);
            }
        }
        RecordingProgress fastProgress;
        RecordingProgress plainProgress;
        const std::string fast = WritePathFile(*net, &fastProgress);
        const std::string plain = ipl_reference::WritePathFile(*net, &plainProgress);
        ASSERT_SAME_BYTES(plain, fast) << "round " << round;
        ASSERT_EQ(fastProgress.ranges, plainProgress.ranges);
        ASSERT_EQ(fastProgress.positions, plainProgress.positions);
    }
}

// Every field at its longest text, so the room made in advance must grow.
TEST(FastWrite, WritePathFileMatchesTheReferenceAtTheLongestTexts) {
    auto net = NewNetwork();
    net->objectCount = PathNetwork::kCapacity;
    for (int g = 1; g <= net->objectCount; ++g) {
        net->objects[g].type = ObjectType::Car;
        for (PathNode& node : net->objects[g].nodes) {
            for (int f = 0; f < PathNode::kFieldCount; ++f) {
                // Fields 3 to 5, which the reader divides by 16, get both values this way: the
                // fraction in 3 and 5, the huge number in 4.
                node.field(f) = f % 2 == 0 ? -std::numeric_limits<float>::max() : -0.999f;
            }
        }
    }
    // No progress object is passed, so this compares the bytes alone.
    EXPECT_SAME_BYTES(ipl_reference::WritePathFile(*net, nullptr), WritePathFile(*net, nullptr));
}

TEST(FastWrite, WritePathFileMatchesTheReferenceOnTheCapacityNetwork) {
    auto net = NewNetwork();
    capacity::FillCapacityNetwork(*net, 4);
    EXPECT_SAME_BYTES(ipl_reference::WritePathFile(*net, nullptr), WritePathFile(*net, nullptr));
}

}  // namespace
}  // namespace vantrel::test
