// MessagePane: the status bar's message pane. It takes whatever width its
// neighbours leave and asks for none of its own, so a long prompt or note
// never pushes the other panes over; text too long for it is cut with an
// ellipsis, and the whole text is then its tool tip.
#pragma once

#include <QLabel>

namespace vantrel {

class MessagePane : public QLabel {
    Q_OBJECT
public:
    explicit MessagePane(QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    // Whether the pane shows its text cut short.
    bool Elided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateTip();
};

}  // namespace vantrel
