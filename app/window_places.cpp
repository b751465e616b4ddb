#include "app/window_places.h"

#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kGap = 5;  // between the main window's client area and the window beside it

// One axis: `start` and `length` kept where they fit in [low, high).
void FitSpan(int& start, int& length, int low, int high) {
    length = std::min(length, high - low);
    start = std::clamp(start, low, high - length);
}

QRect AvailableFor(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QRect FitOnScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty() || available.contains(wanted)) return wanted;
    int x = wanted.x(), y = wanted.y(), w = wanted.width(), h = wanted.height();
    FitSpan(x, w, available.left(), available.left() + available.width());
    FitSpan(y, h, available.top(), available.top() + available.height());
    return {x, y, w, h};
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, int gap, const QRect& available) {
    QRect beside(QPoint(owner.left() + owner.width() + gap, owner.top()), size);
    if (available.isEmpty() || available.contains(beside)) return beside.topLeft();
    return FitOnScreen(beside, available).topLeft();
}

QMargins FrameMargins(const QWidget& window) {
    if (window.isVisible() && window.frameGeometry() != window.geometry()) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

void FitFirstFrame(QWidget& window) {
    const QMargins margins = FrameMargins(window);
    const QRect outer(window.pos(), window.size().grownBy(margins));
    const QRect fitted = FitOnScreen(outer, AvailableFor(window));
    if (fitted == outer) return;  // where it belongs, to the pixel
    window.move(fitted.topLeft());
    window.resize(fitted.size().shrunkBy(margins));
}

void PlaceBesideOwner(QWidget& window, const QWidget& owner) {
    // The owner's frame left and top with its client width, so that the usual
    // 800 pixels at (10, 10) put the window at (815, 10).
    const QRect ownerSpan(owner.pos(), QSize(owner.width(), owner.height()));
    const QSize size = window.size().grownBy(FrameMargins(window));
    const QPoint place = PlaceBeside(ownerSpan, size, kGap, AvailableFor(owner));
    if (place != window.pos()) window.move(place);
}

namespace {

// Qt learns of the frame without an event when the manager keeps the
// window's own place, so the watch looks a few times a second for a while.
class FrameWatch : public QTimer {
public:
    FrameWatch(QWidget& window, std::function<void()> refit) : QTimer(&window), window_(window), refit_(std::move(refit)) {
        setInterval(kLookMs);
        connect(this, &QTimer::timeout, this, &FrameWatch::Look);
        start();
    }

private:
    static constexpr int kLookMs = 100;
    static constexpr int kMostLooks = 50;  // five seconds
    static constexpr int kMostRefits = 5;

    void Look() {
        if (++looks_ > kMostLooks) return Stop();
        if (!window_.isVisible() || window_.frameGeometry() == window_.geometry()) return;
        // Until a refit changes nothing: the manager may still move the frame after it first shows.
        const QRect before = window_.frameGeometry();
        refit_();
        if (window_.frameGeometry() == before || ++refits_ >= kMostRefits) Stop();
    }
    void Stop() {
        stop();
        deleteLater();
    }

    QWidget& window_;
    std::function<void()> refit_;
    int looks_ = 0;
    int refits_ = 0;
};

}  // namespace

void RefitWhenFramed(QWidget& window, std::function<void()> refit) { new FrameWatch(window, std::move(refit)); }

}  // namespace vantrel
