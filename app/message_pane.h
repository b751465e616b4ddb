// MessagePane: a status bar pane whose text never runs over its neighbours.
// It keeps a least width and asks for a wanted one (its text's, where it
// grows with its text); squeezed below its text it shows a short form of
// it when it has one, else the text cut with an ellipsis, and then the
// whole text is its tool tip. The message pane and the pointer's pane are
// both one.
#pragma once

#include <QLabel>

namespace vantrel {

class MessagePane : public QLabel {
    Q_OBJECT
public:
    explicit MessagePane(QWidget* parent = nullptr);

    // The pane's text and, where it has one, the form it shows when the text
    // does not fit.
    void SetMessage(const QString& text, const QString& shortForm = QString());
    // `least`: the width it keeps, however long its neighbours' texts;
    // `wanted`: the width it asks for when there is room, or its text's when
    // `growsWithText` and that is wider.
    void SetWidths(int least, int wanted, bool growsWithText);

    // What the pane shows: the text, its short form or either cut short.
    QString Shown() const;
    // Whether it shows less than the whole text.
    bool Elided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int TextWidth(const QString& text) const;
    void UpdateTip();

    QString shortForm_;
    int least_ = 0;
    int wanted_ = 0;
    bool growsWithText_ = false;
};

}  // namespace vantrel
