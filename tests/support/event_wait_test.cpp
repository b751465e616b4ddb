// The waiting checks fail the test when the condition never holds, and pass
// once the events have made it hold.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <QTimer>

#include "tests/support/event_wait.h"

namespace vantrel::test {
namespace {

TEST(EventuallyTest, PassesOnceAnEventMakesTheConditionHold) {
    bool done = false;
    // A zero timer fires only when events are processed, so done is still false on the next line
    // and turns true inside the wait.
    QTimer::singleShot(0, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EVENTUALLY(done);
    EXPECT_TRUE(done);
}

TEST(EventuallyTest, FailsWithTheConditionsTextWhenItNeverHolds) {
    const bool never = false;
    // The failure must contain this text: the limit in milliseconds and the condition as written
    // in the source, not its value.
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_WITHIN(never, 20), "Not true within 20 ms: never");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_WITHIN(never, 20) << "and why", "and why");
}

// Reaching ADD_FAILURE would add a second failure, and EXPECT_FATAL_FAILURE accepts exactly one, a
// fatal one, so the test also proves that the macro returned from here.
void AssertNever() {
    ASSERT_EVENTUALLY_WITHIN(1 + 1 == 3, 20);
    ADD_FAILURE() << "went on after a failed ASSERT_EVENTUALLY";
}

TEST(EventuallyTest, AssertFailsFatallyAndReturns) {
    EXPECT_FATAL_FAILURE(AssertNever(), "1 + 1 == 3");
}

TEST(EventuallyTest, EqualPassesOnceAnEventMakesTheValuesEqual) {
    int n = 0;
    QTimer::singleShot(0, [&] { n = 3; });
    EXPECT_EVENTUALLY_EQ(n, 3);
    EXPECT_EQ(n, 3);
}

TEST(EventuallyTest, EqualPrintsBothValuesWhenTheyNeverAgree) {
    const QString seen = "Ready";
    // EXPECT_NONFATAL_FAILURE looks for one substring per run, so the wait is repeated to check
    // the other value.
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(seen, QString("Done"), 20), "seen is \"Ready\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(seen, QString("Done"), 20), "QString(\"Done\") is \"Done\"");
    const int count = 2;
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ_WITHIN(count, 5, 20), "count is 2");
}

void AssertUnequal() {
    ASSERT_EVENTUALLY_EQ_WITHIN(1, 2, 20);
    ADD_FAILURE() << "went on after a failed ASSERT_EVENTUALLY_EQ";
}

TEST(EventuallyTest, AssertEqualFailsFatallyAndReturns) {
    EXPECT_FATAL_FAILURE(AssertUnequal(), "Not equal within 20 ms: 1 == 2");
}

}  // namespace
}  // namespace vantrel::test
