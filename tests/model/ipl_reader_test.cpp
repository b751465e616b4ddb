/*
 * Feeds ReadPathSection small files built in memory and checks the network, the outcome and the
 * progress calls it leaves behind. Most cases run under both Load and Import, each time on a new
 * network, so a difference between the rule sets shows at once. The usual input is an object of
 * one header and twelve node lines, bent in one place and wrapped in a file with other sections
 * around it. Tests that call the reader twice on one network depend on the order of the calls:
 * Load starts from nothing, while Import adds to what is there.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ipl_test_util.h"
#include "model/ipl_reader.h"

namespace vantrel::test {
namespace {


// Numbers too large for a float are stored as this value with their sign, so the expected fields
// below are built from it.
constexpr float kMax = std::numeric_limits<float>::max();
constexpr ReadRules kBothRules[] = {ReadRules::Load, ReadRules::Import};

// Keeps the order of the parts, which matters because the reader tells a header from a node line
// by its position alone.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The "inst" section before "path" has its own "end", so a reader that stopped at the first "end"
// would find no objects.
std::string FileWithSection(const std::vector<std::string>& section) {
    return Lines(Concat({{"# a test file", "inst", "end", "path"}, section, {"end"}}));
}

// ---- node line grammar, the same under both rule sets -----------------------

struct NodeLineCase {
    const char* name;
    // A string rather than a plain pointer, because one case builds its line with 300 blanks in
    // the middle.
    std::string line;
    // The values as stored, not as written: fields 3 to 5 are already divided by 16, so 1600 in
    // the line is 100 here.
    std::array<float, 12> fields;
};

class NodeLineTest : public testing::TestWithParam<NodeLineCase> {};

// Puts the case's line in place of the first node line of an otherwise normal object, then reads
// node 0 back field by field. The object count is asserted first, so that a file read as empty
// fails there and not as twelve wrong fields.
TEST_P(NodeLineTest, StoresTheFieldsOfTheFirstNodeLine) {
    const NodeLineCase& c = GetParam();
    std::vector<std::string> object = ObjectLines("1, -1", 0);
    // Entry 0 is the header, so node n has its line at entry n + 1.
    object[1] = c.line;
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(FileWithSection(object), *net, rules, nullptr);
        ASSERT_EQ(net->objectCount, 1);
        const PathNode& node = net->objects[1].nodes[0];
        for (int f = 0; f < 12; ++f) {
            EXPECT_EQ(node.field(f), c.fields[f]) << c.name << ", field " << f;
        }
    }
}

// A line whose second character is 0 is an empty node and nothing in it is stored: "\t0, 5" gives
// 0 and 0, while "0, 5" has a comma in that place and gives 0 and 5. Values out of range are
// limited before the division, so 1e39 becomes kMax in field 1 but kMax / 16 in field 3.
INSTANTIATE_TEST_SUITE_P(
    Grammar, NodeLineTest,
    testing::Values(
        NodeLineCase{"usual", "\t1, 3, 0, 1600, -800, 160, 2, 0, 0, 0, 0, 0",
                     {1, 3, 0, 100, -50, 10, 2, 0, 0, 0, 0, 0}},
        NodeLineCase{"empty by its second character", "\t0, 5, 1, 16, 16, 16, 9, 9, 9, 9, 9, 9",
                     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"no tab: parsed", "0, 5, 1, 16, 16, 16, 9, 9, 9, 9, 9, 9",
                     {0, 5, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9}},
        NodeLineCase{"five fields", "\t1, -1, 0, 32, 48", {1, -1, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"no blanks", "\t2,1,0,8,-8,4,1,1,1,1,1,0.5",
                     {2, 1, 0, 0.5f, -0.5f, 0.25f, 1, 1, 1, 1, 1, 0.5f}},
        NodeLineCase{"empty fields store 0", "\t1,,7, ,16,,3", {1, 0, 7, 0, 1, 0, 3, 0, 0, 0, 0, 0}},
        NodeLineCase{"comma first", ",2, 3", {0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"fields after the twelfth ignored",
                     "\t1, 2, 3, 16, 32, 48, 7, 8, 9, 10, 11, 12, 13, 14, 15",
                     {1, 2, 3, 1, 2, 3, 7, 8, 9, 10, 11, 12}},
        NodeLineCase{"long field read whole", "\t1, " + std::string(300, ' ') + "7, 0, 160",
                     {1, 7, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"nextNode stored as given", "\t1, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3.5",
                     {1, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3.5f}},
        NodeLineCase{"hex, inf and nan are 0", "\t1, 0x10, inf, nan, 16",
                     {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"beyond the float range", "\t1, 1e39, -1e39, 1e39, -1e300",
                     {1, kMax, -kMax, kMax / 16, -kMax / 16, 0, 0, 0, 0, 0, 0, 0}},
        NodeLineCase{"fractions in sixteenths", "\t1, -1, 0, 12.5, -0.5, 1",
                     {1, -1, 0, 0.78125f, -0.03125f, 0.0625f, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<NodeLineCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "five fields"
        // becomes "five_fields". Two case names must not become equal by this.
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
        return name;
    });

TEST(ReadPathSection, ALineOfAnyLengthIsOneLine) {
    // A split line would shift every later line of the section.
    std::vector<std::string> first = ObjectLines("1, -1", 3);
    // The digits lengthen the line of node 1. If the line were cut in two, its tail would become
    // node 2, and the header of the second object would be read as a node line; the checks below
    // look at those places.
    first[2] += ", " + std::string(500, '9');
    const std::string file = FileWithSection(Concat({first, ObjectLines("0, -1", 2)}));
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(file, *net, rules, nullptr);
        ASSERT_EQ(net->objectCount, 2);
        EXPECT_EQ(net->objects[1].nodes[2].kind, 2.0f);
        EXPECT_EQ(net->objects[2].type, ObjectType::Ped);
        EXPECT_EQ(net->objects[2].nodes[1].x, 1.0f);
    }
}

// ---- headers ----------------------------------------------------------------

struct HeaderCase {
    const char* header;
    // Load skips blanks at the start of the header before it looks at the first character.
    ObjectType load;
    // Import looks at the very first character, blank or not, so "  1, -1" is a Boat here and a
    // Car under Load.
    ObjectType import;
};

class HeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, TypeFromTheFirstCharacter) {
    const HeaderCase& c = GetParam();
    const std::string file = FileWithSection(ObjectLines(c.header, 1));
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(file, *net, rules, nullptr);
        ASSERT_EQ(net->objectCount, 1) << '"' << c.header << '"';
        EXPECT_EQ(net->objects[1].type, rules == ReadRules::Load ? c.load : c.import)
            << '"' << c.header << '"';
    }
}

// A first character of 1 is a Car and 0 is a Ped; the others tried here give a Boat. "-1, -1" is
// one of them because its first character is the minus sign, not the digit.
INSTANTIATE_TEST_SUITE_P(Headers, HeaderTest,
                         testing::Values(HeaderCase{"1, -1", ObjectType::Car, ObjectType::Car},
                                         HeaderCase{"0, -1", ObjectType::Ped, ObjectType::Ped},
                                         HeaderCase{"2, -1", ObjectType::Boat, ObjectType::Boat},
                                         HeaderCase{"-1, -1", ObjectType::Boat, ObjectType::Boat},
                                         HeaderCase{"1", ObjectType::Car, ObjectType::Car},
                                         HeaderCase{"  1, -1", ObjectType::Car, ObjectType::Boat},
                                         HeaderCase{"\t0, -1", ObjectType::Ped, ObjectType::Boat}));

// ---- where the two rule sets differ ------------------------------------------

TEST(ReadPathSection, LoadSkipsCommentAndBlankLinesImportTakesThem) {
    for (const char* interloper : {"# a comment", "", "   "}) {
        std::vector<std::string> object = ObjectLines("1, -1", 12);
        // Entry 4 is the line of node 3, so the extra line lands between nodes 2 and 3.
        object.insert(object.begin() + 4, interloper);
        const std::string file = FileWithSection(object);

        auto loaded = NewNetwork();
        ReadPathSection(file, *loaded, ReadRules::Load, nullptr);
        ASSERT_EQ(loaded->objectCount, 1);
        EXPECT_EQ(loaded->objects[1].nodes[3].kind, 2.0f);
        // Node 11 keeps its own x, which shows that no line after the skipped one has moved.
        EXPECT_EQ(loaded->objects[1].nodes[11].x, 11.0f);

        // Import takes the line as node 3 and every later node moves down one;
        // the last node line is left over as an incomplete object.
        auto imported = NewNetwork();
        ReadPathSection(file, *imported, ReadRules::Import, nullptr);
        ASSERT_EQ(imported->objectCount, 1) << '"' << interloper << '"';
        // None of the three extra lines starts with a number, so the node taken from it has kind
        // 0.
        EXPECT_EQ(imported->objects[1].nodes[3].kind, 0.0f);
        EXPECT_EQ(imported->objects[1].nodes[4].x, 3.0f);
        EXPECT_TRUE(SlotEmpty(imported->objects[2]));
    }
}

// Load compares the line without its leading blanks and stops at "  end", so the second object is
// never reached. Import compares the line as it stands and reads on.
TEST(ReadPathSection, IndentedEndEndsOnlyLoadsSection) {
    const std::string file =
        FileWithSection(Concat({ObjectLines("1, -1", 2), {"  end"}, ObjectLines("0, -1", 2)}));
    auto loaded = NewNetwork();
    ReadPathSection(file, *loaded, ReadRules::Load, nullptr);
    EXPECT_EQ(loaded->objectCount, 1);

    // In Import "  end" is a Boat's header; the next object's header is its
    // first node line, and the leftover last node line is an incomplete object.
    auto imported = NewNetwork();
    ReadPathSection(file, *imported, ReadRules::Import, nullptr);
    ASSERT_EQ(imported->objectCount, 2);
    EXPECT_EQ(imported->objects[2].type, ObjectType::Boat);
    EXPECT_EQ(imported->objects[2].nodes[0].kind, 0.0f);  // "0, -1" reads as kind 0
    // The header "0, -1" has been split like a node line, and its second field has landed in
    // nextNode.
    EXPECT_EQ(imported->objects[2].nodes[0].nextNode, -1.0f);
    // The first real node line of that object, of kind 1, is therefore one place late.
    EXPECT_EQ(imported->objects[2].nodes[1].kind, 1.0f);
    EXPECT_TRUE(SlotEmpty(imported->objects[3]));
}

// The first letter alone decides: "exit" closes the section as "end" does, and the complete object
// after it is left unread.
TEST(ReadPathSection, AnyLineStartingWithEEndsTheSection) {
    const std::string file =
        FileWithSection(Concat({ObjectLines("1, -1", 1), {"exit"}, ObjectLines("1, -1", 1)}));
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(file, *net, rules, nullptr);
        EXPECT_EQ(net->objectCount, 1);
        EXPECT_TRUE(SlotEmpty(net->objects[2]));
    }
}

// ---- where the section starts ------------------------------------------------

struct StartCase {
    const char* startLine;
    // The number of objects the file gives: 1 if the line opens the section, 0 if the reader
    // passes it by.
    int objects;
};

class SectionStartTest : public testing::TestWithParam<StartCase> {};

// The line must begin with "path" in lower case, and more text may follow. Unlike "  end", the
// start line gets no trimming even under Load, so " path" opens nothing.
TEST_P(SectionStartTest, OnlyPathInColumnZeroStartsIt) {
    const StartCase& c = GetParam();
    const std::string file =
        Lines(Concat({{"inst", "end", c.startLine}, ObjectLines("1, -1", 1), {"end"}}));
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(file, *net, rules, nullptr);
        EXPECT_EQ(net->objectCount, c.objects) << '"' << c.startLine << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, SectionStartTest,
                         testing::Values(StartCase{"path", 1}, StartCase{"paths", 1},
                                         StartCase{"path section", 1}, StartCase{" path", 0},
                                         StartCase{"PATH", 0}, StartCase{"pat", 0}));

TEST(ReadPathSection, WithoutAPathLineImportLeavesTheNetworkAsItWas) {
    auto net = NewNetwork();
    ReadPathSection(FileWithSection(ObjectLines("1, -1", 4)), *net, ReadRules::Load, nullptr);
    // A copy taken before the second read, since that read works on the same network.
    const PathNetwork before = *net;
    ReadPathSection(Lines({"inst", "end", "cull", "end"}), *net, ReadRules::Import, nullptr);
    EXPECT_EQ(net->objectCount, 1);
    EXPECT_EQ(net->objects[1].nodes[3].x, before.objects[1].nodes[3].x);

    // Load clears the network before it knows whether a path line exists, so a file without one
    // leaves it empty.
    ReadPathSection(Lines({"inst", "end"}), *net, ReadRules::Load, nullptr);
    EXPECT_EQ(net->objectCount, 0);
    EXPECT_TRUE(SlotEmpty(net->objects[1]));
}

// ---- the end of the section and of the file ---------------------------------

TEST(ReadPathSection, AnIncompleteLastObjectLeavesItsSlotEmpty) {
    std::vector<std::string> partial = ObjectLines("0, -1", 12);
    // Leaves the header and six node lines of the twelve.
    partial.resize(7);
    for (ReadRules rules : kBothRules) {
        // With and without a closing "end", as the file simply stops.
        for (bool withEnd : {true, false}) {
            std::vector<std::string> all = Concat({{"path"}, ObjectLines("1, -1", 2), partial});
            if (withEnd) all.push_back("end");
            auto net = NewNetwork();
            RecordingProgress progress;
            ReadPathSection(Lines(all), *net, rules, &progress);
            EXPECT_EQ(net->objectCount, 1);
            // Six nodes had been read when the section ended. They must not stay behind in the
            // slot after the last object, where the next Import would put its first one.
            EXPECT_TRUE(SlotEmpty(net->objects[2]));
        }
    }
}

struct LineEndCase {
    const char* name;
    std::string file;
};

class LineEndTest : public testing::TestWithParam<LineEndCase> {};

// The checks look at node 11 of the second object because it is the last line of the file, the one
// that may lack a line break.
TEST_P(LineEndTest, ReadsTheSameObjects) {
    for (ReadRules rules : kBothRules) {
        auto net = NewNetwork();
        ReadPathSection(GetParam().file, *net, rules, nullptr);
        ASSERT_EQ(net->objectCount, 2) << GetParam().name;
        EXPECT_EQ(net->objects[2].type, ObjectType::Ped);
        EXPECT_EQ(net->objects[2].nodes[11].y, -22.0f) << GetParam().name;
        EXPECT_EQ(net->objects[2].nodes[11].flag5, 0.0f) << GetParam().name;
    }
}

// There is no closing "end" here, so the end of the file has to close the section. Without the
// final break the last node line runs up to the last byte.
std::string TwoObjects(const std::string& eol, bool finalBreak) {
    std::string file = Lines(Concat({{"path"}, ObjectLines("1, -1", 12), ObjectLines("0, -1", 12)}), eol);
    if (!finalBreak) file.resize(file.size() - eol.size());
    return file;
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LineEndTest,
                         testing::Values(LineEndCase{"crlf", TwoObjects("\r\n", true)},
                                         LineEndCase{"lf", TwoObjects("\n", true)},
                                         LineEndCase{"no_final_break", TwoObjects("\r\n", false)}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- numbering, clearing, capacity --------------------------------------------

TEST(ReadPathSection, ImportAppendsAfterTheExistingObjects) {
    std::vector<std::string> five, three;
    for (int i = 0; i < 5; ++i) five = Concat({five, ObjectLines("1, -1", 2)});
    for (int i = 0; i < 3; ++i) three = Concat({three, ObjectLines("2, -1", 3)});
    auto net = NewNetwork();
    ReadPathSection(FileWithSection(five), *net, ReadRules::Load, nullptr);
    ASSERT_EQ(net->objectCount, 5);

    RecordingProgress progress;
    // The outcome counts the objects of this call, 3, while objectCount counts all, 5 + 3 = 8.
    const ReadOutcome outcome = ReadPathSection(FileWithSection(three), *net, ReadRules::Import, &progress);
    EXPECT_EQ(outcome.objectsRead, 3);
    EXPECT_FALSE(outcome.truncated);
    EXPECT_EQ(net->objectCount, 8);
    for (int g = 6; g <= 8; ++g) EXPECT_EQ(net->objects[g].type, ObjectType::Boat) << g;
    // The last object from before the import must be unchanged, which an append starting one slot
    // too early would break.
    EXPECT_EQ(net->objects[5].type, ObjectType::Car);
    EXPECT_EQ(net->objects[5].nodes[1].kind, 2.0f);
    EXPECT_EQ(net->objects[8].nodes[2].kind, 2.0f);
    EXPECT_EQ(net->objects[8].nodes[3].kind, 0.0f);
}

TEST(ReadPathSection, LoadReplacesTheNetworkAndGivesTheSameResultTwice) {
    std::vector<std::string> three;
    // The first file uses all twelve nodes of three objects, so whatever the next Load fails to
    // clear can be seen in the one-node object that follows.
    for (int i = 0; i < 3; ++i) three = Concat({three, ObjectLines("1, -1", 12)});
    auto net = NewNetwork();
    ReadPathSection(FileWithSection(three), *net, ReadRules::Load, nullptr);
    ASSERT_EQ(net->objectCount, 3);

    const std::string one = FileWithSection(ObjectLines("0, -1", 1));
    ReadPathSection(one, *net, ReadRules::Load, nullptr);
    const PathNetwork once = *net;
    ReadPathSection(one, *net, ReadRules::Load, nullptr);
    EXPECT_EQ(net->objectCount, 1);
    EXPECT_TRUE(SlotEmpty(net->objects[2]));
    EXPECT_TRUE(SlotEmpty(net->objects[3]));
    EXPECT_EQ(net->objects[1].nodes[1].kind, 0.0f);  // the earlier object's node is gone
    // The third read must leave the same fields as the second, so nothing may add up from one Load
    // to the next.
    for (int n = 0; n < 12; ++n) {
        for (int f = 0; f < 12; ++f) {
            EXPECT_EQ(net->objects[1].nodes[n].field(f), once.objects[1].nodes[n].field(f));
        }
    }
}

class CapacityTest : public testing::Test {
protected:
    // Builds a section of equal two-node objects. A tail passed in replaces the closing "end", so
    // the file then simply stops after it.
    static std::string FileOf(int objects, std::vector<std::string> tail = {"end"}) {
        std::vector<std::string> lines{"path"};
        const std::vector<std::string> object = ObjectLines("1, -1", 2);
        for (int i = 0; i < objects; ++i) lines.insert(lines.end(), object.begin(), object.end());
        lines.insert(lines.end(), tail.begin(), tail.end());
        return Lines(lines);
    }
};

TEST_F(CapacityTest, StopsAtTheCapacityAndSaysSo) {
    auto net = NewNetwork();
    RecordingProgress progress;
    // The network holds 4,999 objects, so the file has two too many.
    const ReadOutcome outcome = ReadPathSection(FileOf(5001), *net, ReadRules::Load, &progress);
    EXPECT_TRUE(outcome.truncated);
    EXPECT_EQ(outcome.objectsRead, PathNetwork::kCapacity);
    EXPECT_EQ(net->objectCount, PathNetwork::kCapacity);
    // Objects are numbered from 1, so kCapacity is itself a valid index and the last object must
    // be complete there.
    EXPECT_EQ(net->objects[PathNetwork::kCapacity].nodes[1].kind, 2.0f);
}

TEST_F(CapacityTest, AFullFileThatFitsIsNotCut) {
    // An incomplete object after the last one that fits is no object at all.
    std::vector<std::string> partial = ObjectLines("1, -1", 2);
    // One header and four node lines are left. Finding a further header in a full network is not
    // enough to report a cut; a whole object must be lost.
    partial.resize(5);
    auto net = NewNetwork();
    const ReadOutcome outcome =
        ReadPathSection(FileOf(PathNetwork::kCapacity, partial), *net, ReadRules::Load, nullptr);
    EXPECT_FALSE(outcome.truncated);
    EXPECT_EQ(net->objectCount, PathNetwork::kCapacity);
}

TEST_F(CapacityTest, ImportStopsWhereTheNetworkIsFull) {
    auto net = NewNetwork();
    ReadPathSection(FileOf(4990), *net, ReadRules::Load, nullptr);
    const ReadOutcome outcome = ReadPathSection(FileOf(20), *net, ReadRules::Import, nullptr);
    EXPECT_TRUE(outcome.truncated);
    // With 4,990 objects in place there is room for 9 of the 20.
    EXPECT_EQ(outcome.objectsRead, 9);
    EXPECT_EQ(net->objectCount, PathNetwork::kCapacity);

    // A full network takes nothing more, and the outcome still says that an object was left out.
    const ReadOutcome again = ReadPathSection(FileOf(1), *net, ReadRules::Import, nullptr);
    EXPECT_TRUE(again.truncated);
    EXPECT_EQ(again.objectsRead, 0);
    EXPECT_EQ(net->objectCount, PathNetwork::kCapacity);
}

// ---- progress -------------------------------------------------------------------

TEST(ReadPathSection, ProgressRangeIsTheSizeInThousandsAsSixteenBits) {
    // The size is divided by 1000, dropping the rest, and the result is kept in sixteen bits:
    // 32,767,999 bytes still give 32767, 40,000,000 wrap to -25536 and 70,000,000 to 4464.
    struct {
        std::size_t size;
        std::int16_t upper;
    } const cases[] = {{999, 0}, {5'000'000, 5000}, {32'767'999, 32767},
                       {40'000'000, static_cast<std::int16_t>(40000 - 65536)},
                       {70'000'000, 70000 - 65536}};
    for (const auto& c : cases) {
        // The file has no path line at all, yet the range must be sent exactly once.
        std::string file(c.size, 'x');
        auto net = NewNetwork();
        RecordingProgress progress;
        ReadPathSection(file, *net, ReadRules::Load, &progress);
        ASSERT_EQ(progress.ranges.size(), 1u);
        EXPECT_EQ(progress.ranges[0], c.upper) << c.size;
    }
}

TEST(ReadPathSection, ProgressCountsTrimmedLengthInLoadAndReadLengthInImport) {
    // Node lines padded so that the count passes several thousands; the
    // trimmed and the read lengths differ by the tab, the padding and the break.
    std::vector<std::string> object = ObjectLines("1, -1", 12);
    for (std::size_t i = 1; i < object.size(); ++i) object[i] += std::string(200, ' ');
    std::vector<std::string> section = object;
    // Goes between nodes 1 and 2. Load passes over it, while Import takes it as a node and counts
    // its length.
    section.insert(section.begin() + 3, "# skipped by Load");
    const std::string file = FileWithSection(section);

    // Works out the positions on its own from the section's lines: one position for each line the
    // rule set counts, holding the sum so far in whole thousands. The lines up to "path" and the
    // closing "end" add none.
    auto expectedPositions = [&](bool load) {
        std::vector<int> positions;
        float count = 0;
        for (const std::string& line : section) {
            std::string trimmed = line;
            // On a line of blanks alone the search finds nothing and the whole text is erased, so
            // the line counts as empty below.
            trimmed.erase(0, trimmed.find_first_not_of(" \t"));
            trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
            // A line skipped by Load gives no position, not a repeated one.
            if (load && (trimmed.empty() || trimmed[0] == '#')) continue;
            // The 1 added for Import stands for the line break, which belongs to the length as
            // read.
            count += static_cast<float>(load ? trimmed.size() : line.size() + 1);
            positions.push_back(static_cast<int>(count / 1000.0f));
        }
        return positions;
    };

    for (ReadRules rules : kBothRules) {
        const bool load = rules == ReadRules::Load;
        auto net = NewNetwork();
        RecordingProgress progress;
        ReadPathSection(file, *net, rules, &progress);
        EXPECT_EQ(progress.positions, expectedPositions(load));
        // The padding alone is 12 times 200, or 2,400 characters, which takes Import into its
        // third thousand. Load trims it away and stays below 1,000.
        EXPECT_EQ(progress.positions.back(), load ? 0 : 2);
    }
}

}  // namespace
}  // namespace vantrel::test
