/*
 * Fixes the exact text that findings turn into, both as lines for people and as JSON. The findings
 * are written out by hand, so no network or file is involved. Lines and summaries come without a
 * line end, while the JSON array ends in one even when it is empty.
 */
#include <gtest/gtest.h>

#include "model/check/finding_format.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {

TEST(FindingLine, NamesTheNodeTheObjectOrTheFile) {
    EXPECT_EQ(FindingLine({Severity::Error, 3, 0, "link-range", "bad"}), "object 3 node 0: bad");
    EXPECT_EQ(FindingLine({Severity::Error, 12, kNoNode, "x", "bad"}), "object 12: bad");
    EXPECT_EQ(FindingLine({Severity::Error, kNoObject, kNoNode, "x", "too many"}), "file: too many");
}

TEST(SummaryLine, CountsBySeverity) {
    EXPECT_EQ(SummaryLine({}), "no findings");
    // A count of zero is still written, and the plural depends on the count: "1 warning" but "0
    // errors".
    EXPECT_EQ(SummaryLine({{Severity::Warning, 1, 0, "a", "m"}}), "1 finding: 0 errors, 1 warning");
    EXPECT_EQ(SummaryLine({{Severity::Error, 1, 0, "a", "m"},
                           {Severity::Error, 1, 1, "a", "m"},
                           {Severity::Warning, 2, 0, "b", "m"}}),
              "3 findings: 2 errors, 1 warning");
}

TEST(JsonString, EscapesWhatJsonForbids) {
    EXPECT_EQ(JsonString("plain (1, -2.5)"), "\"plain (1, -2.5)\"");
    EXPECT_EQ(JsonString("say \"hi\" \\ there"), "\"say \\\"hi\\\" \\\\ there\"");
    EXPECT_EQ(JsonString("a\nb\tc\r"), "\"a\\nb\\tc\\r\"");
    // The length is given because the input is raw bytes. DEL is escaped too, though JSON would
    // allow it as it is.
    EXPECT_EQ(JsonString(std::string_view("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\\u007f\"");
    EXPECT_EQ(JsonString("caf\xc3\xa9"), "\"caf\xc3\xa9\"");  // UTF-8 passes through
}

TEST(FindingsJson, OneObjectPerFindingWithNullWhereNoneApplies) {
    EXPECT_EQ(FindingsJson({}), "[]\n");
    // Two findings show that the comma stands between objects and not after the last.
    EXPECT_EQ(FindingsJson({{Severity::Error, kNoObject, kNoNode, "total-ped-objects", "1215 ped"},
                            {Severity::Warning, 4, 11, "joint-near", "lies \"near\""}}),
              "[\n"
              "  {\"severity\": \"error\", \"object\": null, \"node\": null, "
              "\"code\": \"total-ped-objects\", \"message\": \"1215 ped\"},\n"
              "  {\"severity\": \"warning\", \"object\": 4, \"node\": 11, "
              "\"code\": \"joint-near\", \"message\": \"lies \\\"near\\\"\"}\n"
              "]\n");
}

}  // namespace
}  // namespace vantrel::test
