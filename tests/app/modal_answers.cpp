/*
 * Answers modal windows from a 10 ms timer, which keeps firing in the nested event loop of an open
 * dialog while the command that opened it is still blocked. Each tick looks at the active modal
 * widget and passes a new one to the oldest handler in the queue. Handlers therefore have to be
 * queued before the command is triggered. A handler that meets the wrong kind of window records a
 * failure and closes it, so the command can return.
 */
#include "modal_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vantrel::test {

ModalAnswers::ModalAnswers() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::Poll);
    timer_.start();
}

ModalAnswers::~ModalAnswers() = default;

ModalAnswers& ModalAnswers::Then(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
}

// The same window is not answered at each tick, because last_ remembers it; as a QPointer it turns
// null when the window is destroyed. It holds just the latest window, so a dialog that becomes
// active again after a nested one closes takes another handler: Options, file dialog, Options
// needs three.
void ModalAnswers::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_ || !modal->isVisible()) return;
    last_ = modal;
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
        return;
    }
    // Taken off the queue before it runs, so AllAnswered turns true when the last handler starts,
    // not when it ends.
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    ++answered_;
    handler(modal);
}

namespace {
void Refuse(QWidget* modal, const char* expected) {
    ADD_FAILURE() << "expected a " << expected << ", got " << modal->metaObject()->className();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
}
}  // namespace

ModalAnswers::Handler ChooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return Refuse(modal, "file dialog");
        dialog->selectFile(path);
        // accept is protected in QFileDialog and public in QDialog; being virtual, it still
        // reaches the override.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own check runs
    };
}

ModalAnswers::Handler CancelDialog() {
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) return Refuse(modal, "dialog");
        dialog->reject();
    };
}

ModalAnswers::Handler ReadMessage(QString* caption, QString* text) {
    return [caption, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return Refuse(modal, "message box");
        if (caption) *caption = box->windowTitle();
        if (text) *text = box->text();
        box->accept();
    };
}

ModalAnswers::Handler AnswerQuestion(QMessageBox::StandardButton answer, QString* text) {
    return [answer, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return Refuse(modal, "question");
        if (text) *text = box->text();
        QAbstractButton* button = box->button(answer);
        if (!button) return Refuse(modal, "question with that answer");
        button->click();
    };
}

}  // namespace vantrel::test

namespace vantrel::test {
void Later(std::function<void()> action) {
    QTimer::singleShot(0, qApp, std::move(action));
}
}  // namespace vantrel::test
