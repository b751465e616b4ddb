/*
 * Checks the text the path writer produces, character by character, from single numbers up to
 * whole files. Parameterised cases pin down how one float becomes decimal text and how an integer
 * field drops its fraction. The file tests fill a heap network, run WritePathFile and compare the
 * result with an expected string built from the shared head, object headers and node lines.
 * Objects are filled from index 1, and objectCount has to be set to cover them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ipl_test_util.h"
#include "model/ipl_writer.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {


// Eight lines, up to and including the one that opens the path section; each expected file adds
// its objects and the closing "end".
const std::string kHead =
    "# IPL generated from Max file paths.max\r\ninst\r\nend\r\ncull\r\nend\r\npick\r\nend\r\npath\r\n";
// Expected text of a node whose twelve fields are all zero, which is also how unused node slots
// are written.
const std::string kZeroLine = "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";

struct CoordinateCase {
    float value;
    const char* text;
};

class FormatCoordinateTest : public testing::TestWithParam<CoordinateCase> {};

TEST_P(FormatCoordinateTest, WritesThreeTruncatedDecimalsByFloatSteps) {
    EXPECT_EQ(FormatCoordinate(GetParam().value), GetParam().text) << GetParam().value;
}

constexpr float kMax = std::numeric_limits<float>::max();

// Digits are cut, not rounded: 0.0625 gives 0.062 and 99.9999 stays 99.999. Float arithmetic can
// still shift the last digits, so 20000.123046875 ends in .124. The sign survives when a small
// negative is cut to nothing (-0.0001 gives -0), while negative zero itself gives 0. Infinity
// shares the text of the largest finite float.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatCoordinateTest,
    testing::Values(
        CoordinateCase{1600.0f, "1600"}, CoordinateCase{-800.0f, "-800"},
        CoordinateCase{12.5f, "12.5"}, CoordinateCase{-3.25f, "-3.25"},
        CoordinateCase{-0.5f, "-0.5"}, CoordinateCase{0.0625f, "0.062"},
        CoordinateCase{99.99990081787109f, "99.999"},
        CoordinateCase{20000.123046875f, "20000.124"}, CoordinateCase{-0.0001f, "-0"},
        CoordinateCase{7.0f, "7"}, CoordinateCase{0.0f, "0"}, CoordinateCase{-0.0f, "0"},
        CoordinateCase{0.001f, "0.001"}, CoordinateCase{2.9f, "2.9"},
        CoordinateCase{-2147483648.0f, "-2147483648"},
        // Past the 32-bit integer range: the integer part is written exactly,
        // the digit steps still run without overflow.
        CoordinateCase{4294967296.0f, "4294967296"},
        CoordinateCase{16777218.0f, "16777218.684"},
        CoordinateCase{1e20f, "100000002004087734272.06"},
        CoordinateCase{kMax, "340282346638528859811704183484516925440"},
        CoordinateCase{-kMax, "-340282346638528859811704183484516925440"},
        // Not finite: written as what the reader would make of it.
        CoordinateCase{std::numeric_limits<float>::infinity(), "340282346638528859811704183484516925440"},
        CoordinateCase{std::numeric_limits<float>::quiet_NaN(), "0"}));

TEST(WritePathFile, AnEmptyNetworkIsNineLines) {
    auto net = NewNetwork();
    EXPECT_SAME_BYTES(kHead + "end\r\n", WritePathFile(*net, nullptr));
}

TEST(WritePathFile, WritesHeaderAndTwelveNodeLinesPerObject) {
    auto net = NewNetwork();
    net->objectCount = 1;
    PathObject& car = net->objects[1];
    car.type = ObjectType::Car;
    car.nodes[0] = PathNode{1, -1, 0, 100, -50, 10, 2, 0, 0, 0, 0, 0};
    // Positions are multiplied by 16 in the file, so 0.78125 becomes 12.5 and -0.03125 becomes
    // -0.5. The fractions in the later fields show which ones keep decimals: 2.9 and the final 0.5
    // do, while 1.9 and -2.9 are cut to 1 and -2.
    car.nodes[1] = PathNode{2, 0, 7, 0.78125f, -0.03125f, 0, 2.9f, 1.9f, -2.9f, 3, 4, 0.5f};

    std::string expected = kHead + "1, -1\r\n" +
                           "\t1, -1, 0, 1600, -800, 160, 2, 0, 0, 0, 0, 0\r\n" +
                           "\t2, 0, 7, 12.5, -0.5, 0, 2.9, 1, -2, 3, 4, 0.5\r\n";
    // Two nodes were set, so ten zero lines complete the twelve.
    for (int i = 0; i < 10; ++i) expected += kZeroLine;
    expected += "end\r\n";
    EXPECT_SAME_BYTES(expected, WritePathFile(*net, nullptr));
}

TEST(WritePathFile, LeavesNoneObjectsOutAndReportsEveryObject) {
    auto net = NewNetwork();
    net->objectCount = 3;
    net->objects[1].type = ObjectType::Ped;
    net->objects[2].type = ObjectType::None;
    // A node with a value shows that the type alone decides whether the object is left out.
    net->objects[2].nodes[0].kind = 1;
    net->objects[3].type = ObjectType::Boat;

    std::string expected = kHead + "0, -1\r\n";
    for (int i = 0; i < 12; ++i) expected += kZeroLine;
    expected += "2, -1\r\n";
    for (int i = 0; i < 12; ++i) expected += kZeroLine;
    expected += "end\r\n";

    RecordingProgress progress;
    EXPECT_SAME_BYTES(expected, WritePathFile(*net, &progress));
    EXPECT_EQ(progress.ranges, std::vector<std::int16_t>{3});
    // Progress counts the skipped object too: position 2 is reported although nothing is written
    // for it.
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3}));
}

struct IntegerFieldCase {
    float value;
    const char* text;
};

class IntegerFieldTest : public testing::TestWithParam<IntegerFieldCase> {};

TEST_P(IntegerFieldTest, TruncatesTowardZero) {
    auto net = NewNetwork();
    net->objectCount = 1;
    net->objects[1].type = ObjectType::Car;
    // Values such as 99 are expected unchanged, so the writer does not limit this field to the
    // twelve node slots.
    net->objects[1].nodes[0].nextNode = GetParam().value;
    const std::string file = WritePathFile(*net, nullptr);
    // The 7 skips the object header "1, -1" (five characters) and its CRLF, leaving the first node
    // line without its line ending.
    const std::string line = file.substr(kHead.size() + 7, file.find("\r\n", kHead.size() + 7) - kHead.size() - 7);
    EXPECT_EQ(line, "\t0, " + std::string(GetParam().text) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
}

// Unlike a coordinate, -0.5 loses its sign and becomes 0. The 3e9 and 1e30 cases lie beyond 32-bit
// and 64-bit integers and must still come out in full.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerFieldTest,
    testing::Values(IntegerFieldCase{-1, "-1"}, IntegerFieldCase{11, "11"},
                    IntegerFieldCase{2.9f, "2"}, IntegerFieldCase{-2.9f, "-2"},
                    IntegerFieldCase{-0.5f, "0"}, IntegerFieldCase{99, "99"},
                    IntegerFieldCase{3e9f, "3000000000"}, IntegerFieldCase{-3e9f, "-3000000000"},
                    IntegerFieldCase{1e30f, "1000000015047466219876688855040"},
                    IntegerFieldCase{std::numeric_limits<float>::quiet_NaN(), "0"}));

}  // namespace
}  // namespace vantrel::test
