// Stands in the view's place when there is no OpenGL: draws nothing, says
// once why, and hands every mouse, wheel and key message to the view, which
// keeps working without a picture (it lives outside the window).
#pragma once

#include <QWidget>

namespace vantrel {

class NoPictureView : public QWidget {
public:
    // `view` receives the input; `error` is shown on the first real size.
    NoPictureView(QWidget& view, const char* error, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget& view_;
    const char* error_;
    bool errorShown_ = false;
};

}  // namespace vantrel
