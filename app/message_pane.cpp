/*
 * A label that paints its own text so that it stays within the pane. SetWidths and SetMessage
 * settle what the size hints ask of the layout, Shown picks the form that fits the present width,
 * and both the painting and the tool tip go by Shown.
 */
#include "app/message_pane.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace vantrel {

MessagePane::MessagePane(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MessagePane::SetMessage(const QString& text, const QString& shortForm) {
    if (text == this->text() && shortForm == shortForm_) return;
    // Compared before setText, since afterwards text() is already the new text and the widths
    // would be equal.
    const bool widthChanges = growsWithText_ && TextWidth(text) != TextWidth(this->text());
    shortForm_ = shortForm;
    setText(text);
    if (widthChanges) updateGeometry();
    UpdateTip();
}

void MessagePane::SetWidths(int least, int wanted, bool growsWithText) {
    least_ = least;
    // The wanted width is never below the least: 80 and 50 give 80 for both.
    wanted_ = std::max(least, wanted);
    growsWithText_ = growsWithText;
    updateGeometry();
}

int MessagePane::TextWidth(const QString& text) const {
    const QMargins m = contentsMargins();
    return fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * frameWidth() + 2 * margin() + 4;
}

QSize MessagePane::sizeHint() const {
    int width = wanted_;
    if (growsWithText_) width = std::max(width, TextWidth(text()));
    return {width, QLabel::sizeHint().height()};
}

QSize MessagePane::minimumSizeHint() const { return {least_, QLabel::minimumSizeHint().height()}; }

QString MessagePane::Shown() const {
    const int room = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= room) return text();
    // The short form may be too wide as well, so it too goes through elidedText, which returns a
    // fitting text unchanged.
    const QString& fallback = shortForm_.isEmpty() ? text() : shortForm_;
    return metrics.elidedText(fallback, Qt::ElideRight, room);
}

bool MessagePane::Elided() const { return Shown() != text(); }

// QLabel's own painting is not called, as it would draw the whole text.
void MessagePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, option.palette,
                          isEnabled(), Shown(), foregroundRole());
}

void MessagePane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateTip();
}

void MessagePane::UpdateTip() { setToolTip(Elided() ? text() : QString()); }

}  // namespace vantrel
