#include "view/no_picture_view.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QResizeEvent>
#include <QTimer>

namespace vantrel {

NoPictureView::NoPictureView(QWidget& view, const char* error, QWidget* parent)
    : QWidget(parent), view_(view), error_(error) {
    setObjectName("NoPictureView");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool NoPictureView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // Same size and place as the view would have, so the positions hold.
            QCoreApplication::sendEvent(&view_, event);
            return true;
        default:
            return QWidget::event(event);
    }
}

void NoPictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (errorShown_ || event->size().isEmpty()) return;
    errorShown_ = true;
    // Once the window is up: a modal loop inside its show would keep it unmapped.
    QTimer::singleShot(0, this, [this] {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromLatin1(error_),
                        QMessageBox::Ok, this);
        box.exec();
    });
}

}  // namespace vantrel
