#include "app/load_dialog.h"

#include <QProgressBar>

#include "app/dialog_units.h"

namespace vantrel {

Cload::Cload(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      progress_(new QProgressBar(this)) {
    setObjectName("Cload");
    setWindowTitle("Loading...");
    const DialogUnits du(font());
    setFixedSize(du.Size(204, 65));
    du.Place(progress_, 15, 26, 173, 14);
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setAccessibleName("Progress");
}

Cload* Cload::Open(QWidget* owner) {
    auto* dialog = new Cload(owner);
    dialog->move(200, 250);
    dialog->show();
    // The operation runs without an event loop: paint now, not later.
    dialog->repaint();
    return dialog;
}

void Cload::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void Cload::SetRange(std::int16_t upper) {
    progress_->setRange(0, static_cast<std::uint16_t>(upper));
}

void Cload::SetPosition(int position) {
    progress_->setValue(position);
    // The operation holds the thread, so nothing paints unless asked here;
    // ask only when the filled part of the bar actually grows or shrinks.
    const int span = progress_->maximum() - progress_->minimum();
    const int filled =
        span <= 0 ? 0
                  : static_cast<int>(static_cast<long long>(progress_->value() - progress_->minimum()) *
                                     progress_->width() / span);
    if (filled != shownFill_) {
        shownFill_ = filled;
        progress_->repaint();
    }
}

void Cload::Close() {
    hide();
}

}  // namespace vantrel
