// Checks that something does not happen: rather than sleeping a fixed time
// and looking once, it keeps looking while the events run, so a fault shows
// as soon as it happens and a slow machine is given the whole span.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace vantrel::test {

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

}  // namespace vantrel::test
