#include "app/message_pane.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vantrel {

MessagePane::MessagePane(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MessagePane::SetMessage(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    UpdateTip();
}

bool MessagePane::Elided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize MessagePane::sizeHint() const { return minimumSizeHint(); }

QSize MessagePane::minimumSizeHint() const {
    // Height as a label's; width nothing: the status bar's stretch gives it the rest.
    return {0, QLabel::minimumSizeHint().height()};
}

void MessagePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, box.width());
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, box, int(alignment()) | Qt::TextSingleLine, option.palette, isEnabled(), shown,
                          foregroundRole());
}

void MessagePane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateTip();
}

void MessagePane::UpdateTip() { setToolTip(Elided() ? text() : QString()); }

}  // namespace vantrel
