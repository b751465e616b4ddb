#include "app/progress_dialog.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "app/dialog_units.h"
#include "ui/dialog_template.h"

namespace vantrel {

ProgressDialog::ProgressDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      progress_(new QProgressBar(this)) {
    setObjectName("ProgressDialog");
    UseTemplateFont(*this);
    const DialogUnits du(font());
    setFixedSize(du.Size(204, 65));
    du.Place(progress_, 15, 26, 173, 14);
    progress_->setTextVisible(false);
    progress_->setAccessibleName("Progress");
    latePaint_.setSingleShot(true);
    connect(&latePaint_, &QTimer::timeout, this, [this] {
        if (isVisible()) ShowPosition();
    });
    StartEmpty();
}

void ProgressDialog::StartEmpty() {
    latePaint_.stop();
    setWindowTitle("Loading...");
    progress_->setRange(0, 100);
    position_ = 0;
    TakePosition();
    shownChunks_ = 0;
    sincePaint_.invalidate();
}

ProgressDialog* ProgressDialog::Open(QWidget* owner) {
    auto* dialog = new ProgressDialog(owner);
    dialog->ShowAtItsPlace();
    return dialog;
}

void ProgressDialog::Reopen() {
    StartEmpty();
    ShowAtItsPlace();
}

void ProgressDialog::ShowAtItsPlace() {
    move(200, 250);
    show();
    PaintNow();
}

int ProgressDialog::FrameMilliseconds() const {
    const QScreen* shownOn = screen();
    const qreal rate = shownOn ? shownOn->refreshRate() : 0;
    return rate >= 1 ? std::max(1, qRound(1000 / rate)) : 16;
}

void ProgressDialog::PaintNow() {
    if (!isVisible()) return;
    // The operation holds the thread until it ends, so the window system's
    // first expose event, which Qt waits for before it paints a new window,
    // cannot arrive in time. On X11 and Windows a shown window can be drawn
    // into at once; Wayland needs its first configure, so it waits there.
    if (!testAttribute(Qt::WA_Mapped) && !QGuiApplication::platformName().startsWith("wayland"))
        setAttribute(Qt::WA_Mapped);
    repaint();
    sincePaint_.start();
}

void ProgressDialog::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void ProgressDialog::SetRange(std::int16_t upper) {
    // A range of nothing shows an empty bar (Qt would show its busy bar).
    progress_->setRange(0, std::max(1, static_cast<int>(static_cast<std::uint16_t>(upper))));
    position_ = progress_->value();
}

void ProgressDialog::SetPosition(int position) {
    // A read reports every line; most of them move nothing.
    if (position == position_) return;
    position_ = position;
    if (!isVisible()) {
        TakePosition();
        return;
    }
    // The operation holds the thread, so each paint is time taken from it:
    // at most one a frame. A position held back is shown by the next one
    // that comes a frame later, or as soon as the event loop runs.
    const int frame = FrameMilliseconds();
    if (sincePaint_.isValid() && sincePaint_.elapsed() < frame) {
        if (!latePaint_.isActive()) latePaint_.start(static_cast<int>(frame - sincePaint_.elapsed()));
        return;
    }
    ShowPosition();
}

void ProgressDialog::TakePosition() {
    if (progress_->value() == position_) return;
    // QProgressBar repaints itself at once whenever a chunk fills; here the
    // dialog alone decides when to paint. Enabling again only asks for a
    // paint when the event loop runs.
    progress_->setUpdatesEnabled(false);
    progress_->setValue(position_);
    progress_->setUpdatesEnabled(true);
}

void ProgressDialog::ShowPosition() {
    TakePosition();
    // Paint when the bar grows or shrinks by one of the style's chunks, as
    // QProgressBar itself would; the whole dialog, as its first paint may be
    // lost while a window manager is still placing it.
    const int span = progress_->maximum() - progress_->minimum();
    const int filled =
        span <= 0 ? 0
                  : static_cast<int>(static_cast<long long>(progress_->value() - progress_->minimum()) *
                                     progress_->width() / span);
    const int chunk = std::max(1, progress_->style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, nullptr, progress_));
    if (filled / chunk != shownChunks_) {
        shownChunks_ = filled / chunk;
        PaintNow();
    }
}

void ProgressDialog::Close() {
    hide();
    latePaint_.stop();
    // The bar keeps the last position, hidden, without a paint.
    TakePosition();
}

}  // namespace vantrel
