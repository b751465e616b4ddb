// Compares large texts and byte strings without printing them whole: a
// failure names the first differing offset, its line, a little context on
// both sides and the two sizes.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/temp_folder.h"

namespace vantrel::test {

testing::AssertionResult SameBytes(const char* expectedText, const char* actualText, std::string_view expected,
                                   std::string_view actual);

// Two listings of one folder: the names only one holds, or the first entry
// whose bytes differ, told as SameBytes tells it.
testing::AssertionResult SameContents(const char* expectedText, const char* actualText,
                                      const FolderContents& expected, const FolderContents& actual);

}  // namespace vantrel::test

#define EXPECT_SAME_BYTES(expected, actual) EXPECT_PRED_FORMAT2(::vantrel::test::SameBytes, expected, actual)
#define EXPECT_SAME_CONTENTS(expected, actual) EXPECT_PRED_FORMAT2(::vantrel::test::SameContents, expected, actual)
#define ASSERT_SAME_BYTES(expected, actual) ASSERT_PRED_FORMAT2(::vantrel::test::SameBytes, expected, actual)
