// The reader's fast paths against the plain reference reading: the same
// float, bit for bit, for every numeric text, and the same network, outcome
// and progress calls for every file, over many seeded random inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ipl_test_util.h"
#include "model/ipl_number.h"
#include "model/ipl_reader.h"
#include "tests/support/ipl_reference/ipl_reference.h"
#include "model/ipl_writer.h"
#include "tools/capacity/capacity_network.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {
namespace {


using Random = SplitMix64;

std::string Digits(Random& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.below(10));
    return out;
}

// A decimal text just beside a rounding boundary: the midpoint between two
// neighbouring floats (exact in a double), between two neighbouring doubles
// (written with enough digits to land on either side), or a float limit.
std::string NearBoundary(Random& random) {
    char buffer[128];
    const auto bits = static_cast<std::uint32_t>(random.next() & 0x7F7FFFFFu);
    const float f = std::bit_cast<float>(bits);
    const float g = std::nextafter(f, std::numeric_limits<float>::infinity());
    switch (random.below(5)) {
        case 4: {
            // A float midpoint of moderate size, rounded to 14 to 20 digits.
            const auto moderate = static_cast<std::uint32_t>((100 + random.below(60)) << 23) |
                                  static_cast<std::uint32_t>(random.next() & 0x7FFFFFu);
            const float a = std::bit_cast<float>(moderate);
            double mid = (static_cast<double>(a) + static_cast<double>(std::nextafter(a, 2 * a))) / 2;
            // Or a double right beside the midpoint, in its shortest form or
            // seventeen digits: only a correctly rounded read keeps its side.
            if (random.chance(50)) {
                mid = std::nextafter(mid, random.chance(50) ? 0.0 : 2 * mid);
                if (random.chance(50)) {
                    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, mid).ptr);
                }
                return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, mid,
                                                         std::chars_format::scientific, 16).ptr);
            }
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, mid,
                                                     std::chars_format::scientific,
                                                     13 + random.below(7)).ptr);
        }
        case 0: {
            const double mid = (static_cast<double>(f) + static_cast<double>(g)) / 2;
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, mid).ptr);
        }
        case 1: {
            const double d = std::bit_cast<double>(random.next() & 0x47FFFFFFFFFFFFFFull);
            const int precision = 15 + random.below(10);
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, d,
                                                     std::chars_format::scientific, precision).ptr);
        }
        case 2: {
            static const char* const kLimits[] = {
                "3.4028234e38", "3.40282346e38", "3.4028235e38",  "3.40282357e38", "3.4028236e38",
                "1e38",         "1e39",          "1.17549435e-38", "1.4e-45",       "7e-46",
                "7.1e-46",      "1e-45",         "2.2250738585072014e-308",          "1.8e308",
                "4.9e-324",     "2.4703282292062327e-324",          "0e99999",       "1e-99999"};
            return random.pick(kLimits);
        }
        default: {
            const double mid = (static_cast<double>(f) + static_cast<double>(g)) / 2;
            std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, mid,
                                                   std::chars_format::fixed).ptr);
            if (text.size() > 60) text.resize(60);
            return text;
        }
    }
}

// One number's text as a field may hold it.
std::string NumberText(Random& random) {
    std::string text;
    if (random.chance(30)) {
        static const char* const kBlanks[] = {" ", "\t", "  ", " \t", "\v", "\f", "\r", "\n", "   "};
        text += random.pick(kBlanks);
    }
    if (random.chance(35)) {
        static const char* const kSigns[] = {"-", "-", "-", "+", "--", "+-", "- "};
        text += random.pick(kSigns);
    }
    switch (random.below(8)) {
        case 0:  // whole numbers of every width the fast paths take and beyond
            text += Digits(random, 1 + random.below(12));
            break;
        case 1:
        case 2:  // decimals with 0 to 9 digits after the point
            text += Digits(random, random.below(9)) + "." + Digits(random, random.below(10));
            break;
        case 3: {  // exponents
            text += Digits(random, 1 + random.below(6));
            if (random.chance(50)) text += "." + Digits(random, random.below(5));
            static const char* const kMarks[] = {"e", "E", "e+", "e-", "E-"};
            text += random.pick(kMarks);
            text += Digits(random, random.below(4));
            break;
        }
        case 4:  // long mantissas, also with leading zeros
            if (random.chance(30)) text += std::string(static_cast<std::size_t>(random.below(20)), '0');
            text += Digits(random, 14 + random.below(30));
            if (random.chance(50)) text += "." + Digits(random, random.below(30));
            break;
        case 5:
            text += NearBoundary(random);
            break;
        case 6: {  // what is not a number here
            static const char* const kOthers[] = {"", ".", "-.", ".e5", "inf", "nan", "0x1A", "x",
                                                  "e5", "1e400", "0.0000001e-400", "00", "-0"};
            text += random.pick(kOthers);
            break;
        }
        default:  // the path file's own forms
            text += std::to_string(random.below(40000) - 20000);
            if (random.chance(40)) text += "." + Digits(random, 1 + random.below(3));
            break;
    }
    if (random.chance(25)) {
        static const char* const kJunk[] = {"abc", " ", "  7", "e", "e+", ".", ".5", "x1", "\t", "\r",
                                            "-", "E9", "0", "#"};
        text += random.pick(kJunk);
    }
    return text;
}

void ExpectSameFloat(float got, float want, const std::string& text) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
        << "text \"" << text << "\": got " << got << ", want " << want;
}

TEST(FastNumberParse, MatchesTheReferenceOnRandomTexts) {
    Random random(20240611);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = NumberText(random);
        ExpectSameFloat(ParseFloatField(text), ipl_reference::ParseFloatField(text), text);
    }
}

// Texts of 15 to 19 significant digits beside the midpoint of two floats: a
// mantissa too long for a double to hold exactly, or a power of ten applied
// in two roundings, lands on the wrong side of the midpoint here.
TEST(FastNumberParse, MatchesTheReferenceBesideFloatMidpoints) {
    Random random(4711);
    char buffer[64];
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<std::uint32_t>((70 + random.below(120)) << 23) |
                          static_cast<std::uint32_t>(random.next() & 0x7FFFFFu);
        const float a = std::bit_cast<float>(bits);
        const double mid = (static_cast<double>(a) + static_cast<double>(std::nextafter(a, 2 * a))) / 2;
        const int precision = 14 + random.below(5);
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, random.chance(50) ? -mid : mid,
                                               std::chars_format::scientific, precision).ptr);
        if (random.chance(50)) {
            // The same digits as a whole number: "9.25e+3" as "925e1".
            const std::size_t point = text.find('.');
            const std::size_t e = text.find('e');
            const int exponent = std::stoi(text.substr(e + 1)) - precision;
            text = text.substr(0, point) + text.substr(point + 1, e - point - 1) + "e" + std::to_string(exponent);
        }
        ExpectSameFloat(ParseFloatField(text), ipl_reference::ParseFloatField(text), text);
    }
}

// Long runs of zeros before the first digit or after the last, against
// exponents that put the number inside, above or below the range of a
// double: the zeros move the number's order as far as the exponent does.
TEST(FastNumberParse, MatchesTheReferenceOnLongRunsOfZeros) {
    Random random(1848);
    for (int i = 0; i < 5000; ++i) {
        std::string text = random.chance(50) ? "-" : "";
        const auto zeros = [&] { return std::string(static_cast<std::size_t>(random.below(800)), '0'); };
        switch (random.below(3)) {
            case 0: text += zeros() + Digits(random, 1 + random.below(3)); break;         // 000..0ddd
            case 1: text += "0." + zeros() + Digits(random, 1 + random.below(3)); break;  // 0.000..0ddd
            default: text += Digits(random, 1 + random.below(3)) + zeros(); break;        // ddd000..0
        }
        text += (random.chance(50) ? "e" : "e-") + std::to_string(random.below(1200));
        ExpectSameFloat(ParseFloatField(text), ipl_reference::ParseFloatField(text), text.substr(0, 40) + "...");
    }
}

// The in-line field parser reads past the field when it may: it must still
// take only the field's characters, whatever follows and wherever the buffer ends.
TEST(FastNumberParse, FieldParserMatchesTheReferenceWhateverFollows) {
    Random random(77);
    static const char* const kAfter[] = {",", "\r\n", "\n", ",5", ",,", "\r\r\n"};
    for (int i = 0; i < 100000; ++i) {
        const std::string field = NumberText(random);
        if (field.find(',') != std::string::npos) continue;
        std::string buffer = field + random.pick(kAfter);
        const bool atEnd = random.chance(20);
        if (atEnd) {
            buffer = field;  // the field runs to the buffer's end
        } else {
            buffer += Digits(random, random.below(40));
        }
        const char* start = buffer.data();
        const float got = ipl_detail::ParseFieldText(start, start + field.size(), start + buffer.size());
        ExpectSameFloat(got, ipl_reference::ParseFloatField(field), field);
    }
}

TEST(FastNumberParse, WindowScanMarksEveryLineFeedAndComma) {
    Random random(5);
    static const char kChars[] = {',', '\n', '\r', ' ', '0', '9', '-', '\t', '\x80', '\xff', '\xac', '\x8a'};
    for (int i = 0; i < 20000; ++i) {
        char window[64];
        for (char& c : window) c = random.chance(70) ? random.pick(kChars) : static_cast<char>(random.next());
        std::uint64_t lineFeeds = 0;
        std::uint64_t commas = 0;
        for (int k = 0; k < 64; ++k) {
            if (window[k] == '\n') lineFeeds |= std::uint64_t{1} << k;
            if (window[k] == ',') commas |= std::uint64_t{1} << k;
        }
        for (const ipl_detail::WindowMarks marks :
             {ipl_detail::ScanWindow(window), ipl_detail::ScanWindowPortable(window)}) {
            ASSERT_EQ(marks.lineFeeds, lineFeeds);
            ASSERT_EQ(marks.commas, commas);
        }
    }
}

// ---- whole files -------------------------------------------------------------

std::string NodeLine(Random& random) {
    std::string line;
    static const char* const kLeads[] = {"\t", "\t", "\t", "", " ", "  ", "\t0"};
    line += random.pick(kLeads);
    const int fields = random.chance(85) ? 12 : random.below(16);
    for (int f = 0; f < fields; ++f) {
        if (f > 0) line += random.chance(90) ? ", " : ",";
        if (random.chance(80)) {
            line += std::to_string(random.below(2000) - (f == 1 ? 1 : 0) * random.below(3));
            if (random.chance(20)) line += "." + Digits(random, 1 + random.below(3));
        } else {
            line += NumberText(random);
        }
    }
    if (random.chance(3)) line += std::string(static_cast<std::size_t>(random.below(100)), ' ') + "9";
    return line;
}

std::string RandomFile(Random& random, int objects) {
    std::string file;
    static const char* const kEols[] = {"\r\n", "\r\n", "\r\n", "\n", "\r\r\n"};
    const char* eol = random.pick(kEols);
    const auto add = [&](const std::string& line) {
        file += line;
        file += random.chance(2) ? random.pick(kEols) : eol;
    };
    add("# a file of our own");
    if (random.chance(50)) add("inst");
    if (random.chance(50)) add("end");
    if (random.chance(95)) add(random.chance(90) ? "path" : "paths section");
    for (int g = 0; g < objects; ++g) {
        static const char* const kHeaders[] = {"1, -1", "0, -1", "2, -1", "-1, -1", " 1, -1", "\t0"};
        add(random.pick(kHeaders));
        for (int n = 0; n < 12; ++n) {
            if (random.chance(2)) add(random.chance(50) ? "" : "# between nodes");
            if (random.chance(1)) add("  end");
            add(NodeLine(random));
        }
    }
    if (random.chance(70)) add("end");
    if (random.chance(30)) file.resize(file.size() - static_cast<std::size_t>(random.below(60)) % file.size());
    return file;
}

void ExpectSameRead(const std::string& file, ReadRules rules, int objectsBefore) {
    // Two networks for the whole run: fresh ones for every file would spend
    // the test's time in page faults.
    static const std::unique_ptr<PathNetwork> fast = NewNetwork();
    static const std::unique_ptr<PathNetwork> plain = NewNetwork();
    for (PathNetwork* net : {fast.get(), plain.get()}) {
        ClearNetwork(*net);
        net->objectCount = objectsBefore;
        for (int g = 1; g <= objectsBefore; ++g) net->objects[g].nodes[0].x = static_cast<float>(g);
    }
    RecordingProgress fastProgress;
    RecordingProgress plainProgress;
    const ReadOutcome a = ReadPathSection(file, *fast, rules, &fastProgress);
    const ReadOutcome b = ipl_reference::ReadPathSection(file, *plain, rules, &plainProgress);
    ASSERT_EQ(a.objectsRead, b.objectsRead);
    ASSERT_EQ(a.truncated, b.truncated);
    ASSERT_EQ(fast->objectCount, plain->objectCount);
    ASSERT_EQ(fastProgress.ranges, plainProgress.ranges);
    ASSERT_EQ(fastProgress.positions, plainProgress.positions);
    // Slots above both counts plus one were never written by either.
    const int last = std::min(fast->objectCount + 1, PathNetwork::kSlots - 1);
    for (int g = 0; g <= last; ++g) {
        ASSERT_EQ(fast->objects[g].type, plain->objects[g].type) << "object " << g;
        for (int n = 0; n < PathObject::kNodeSlots; ++n) {
            for (int f = 0; f < PathNode::kFieldCount; ++f) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(fast->objects[g].nodes[n].field(f)),
                          std::bit_cast<std::uint32_t>(plain->objects[g].nodes[n].field(f)))
                    << "object " << g << " node " << n << " field " << f;
            }
        }
    }
}

TEST(FastRead, MatchesTheReferenceOnRandomFiles) {
    Random random(424242);
    for (int i = 0; i < 300; ++i) {
        const std::string file = RandomFile(random, random.below(12));
        for (ReadRules rules : {ReadRules::Load, ReadRules::Import}) {
            SCOPED_TRACE(testing::Message() << "file " << i);
            ExpectSameRead(file, rules, rules == ReadRules::Import ? random.below(4) : 0);
        }
    }
}

TEST(FastRead, MatchesTheReferenceBeyondCapacity) {
    Random random(99);
    const std::string file = RandomFile(random, 60);
    for (ReadRules rules : {ReadRules::Load, ReadRules::Import}) {
        ExpectSameRead(file, rules, rules == ReadRules::Import ? PathNetwork::kCapacity - 40 : 0);
    }
}

TEST(FastRead, MatchesTheReferenceOnTheCapacityFile) {
    auto net = NewNetwork();
    capacity::FillCapacityNetwork(*net, 3);
    const std::string file = WritePathFile(*net, nullptr);
    for (ReadRules rules : {ReadRules::Load, ReadRules::Import}) ExpectSameRead(file, rules, 0);
}

}  // namespace
}  // namespace vantrel::test
