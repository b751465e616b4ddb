// Waiting checks that run the event loop while they look. Qt's QTRY_ macros
// only log under GoogleTest and never fail a test; these report through
// GoogleTest. HappensWithin also checks that something does not happen:
// rather than sleeping a fixed time and looking once, it keeps looking while
// the events run, so a fault shows as soon as it happens and a slow machine
// is given the whole span.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QString>
#include <QTest>

#include <string>
#include <type_traits>

namespace vantrel::test {

// Qt's own default for its QTRY_ macros.
inline constexpr int kEventuallyMs = 5000;

// Runs the event loop for up to `ms`; true as soon as `happened()` is.
template <typename Happened>
bool HappensWithin(int ms, Happened happened) {
    const QDeadlineTimer deadline(ms);
    while (!happened()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

namespace eventually_detail {

// Texts as text, whether or not a test has a QString printer in scope.
template <typename T>
std::string Show(const T& value) {
    if constexpr (std::is_same_v<T, QString>)
        return '"' + value.toStdString() + '"';
    else
        return testing::PrintToString(value);
}

inline testing::AssertionResult Holds(const char* text, int ms, bool held) {
    if (held) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "Not true within " << ms << " ms: " << text;
}

// Compares the values of the same look, so the report shows what was there.
template <typename A, typename B>
testing::AssertionResult Equal(const char* aText, const char* bText, int ms, A a, B b) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        const auto va = a();
        const auto vb = b();
        if (va == vb) return testing::AssertionSuccess();
        if (deadline.hasExpired())
            return testing::AssertionFailure() << "Not equal within " << ms << " ms: " << aText << " == " << bText
                                               << "\n  " << aText << " is " << Show(va) << "\n  " << bText << " is "
                                               << Show(vb);
        QTest::qWait(10);
    }
}

}  // namespace eventually_detail
}  // namespace vantrel::test

#define VANTREL_EVENTUALLY_CHECK_(result, fail)                         \
    switch (0)                                                           \
    case 0:                                                              \
    default:                                                             \
        if (const ::testing::AssertionResult vantrel_eventually_ = (result)) \
            ;                                                            \
        else                                                             \
            fail() << vantrel_eventually_.message()

#define VANTREL_EVENTUALLY_(condition, ms, fail)                                                          \
    VANTREL_EVENTUALLY_CHECK_(::vantrel::test::eventually_detail::Holds(                                  \
                                  #condition, (ms),                                                        \
                                  ::vantrel::test::HappensWithin((ms), [&] { return static_cast<bool>(condition); })), \
                              fail)

#define VANTREL_EVENTUALLY_EQ_(a, b, ms, fail)                                                                 \
    VANTREL_EVENTUALLY_CHECK_(                                                                                  \
        ::vantrel::test::eventually_detail::Equal(#a, #b, (ms), [&] { return (a); }, [&] { return (b); }), fail)

// The condition comes true while the events run, within `ms` or Qt's 5 s.
#define EXPECT_EVENTUALLY_WITHIN(condition, ms) VANTREL_EVENTUALLY_(condition, ms, ADD_FAILURE)
#define ASSERT_EVENTUALLY_WITHIN(condition, ms) VANTREL_EVENTUALLY_(condition, ms, FAIL)
#define EXPECT_EVENTUALLY(condition) EXPECT_EVENTUALLY_WITHIN(condition, ::vantrel::test::kEventuallyMs)
#define ASSERT_EVENTUALLY(condition) ASSERT_EVENTUALLY_WITHIN(condition, ::vantrel::test::kEventuallyMs)

// `a` comes to equal `b`; a failure prints both as last seen.
#define EXPECT_EVENTUALLY_EQ_WITHIN(a, b, ms) VANTREL_EVENTUALLY_EQ_(a, b, ms, ADD_FAILURE)
#define ASSERT_EVENTUALLY_EQ_WITHIN(a, b, ms) VANTREL_EVENTUALLY_EQ_(a, b, ms, FAIL)
#define EXPECT_EVENTUALLY_EQ(a, b) EXPECT_EVENTUALLY_EQ_WITHIN(a, b, ::vantrel::test::kEventuallyMs)
#define ASSERT_EVENTUALLY_EQ(a, b) ASSERT_EVENTUALLY_EQ_WITHIN(a, b, ::vantrel::test::kEventuallyMs)
