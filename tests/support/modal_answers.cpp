#include "tests/support/modal_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace vantrel::test {

ModalAnswers::ModalAnswers() { Arm(); }

ModalAnswers::~ModalAnswers() = default;

ModalAnswers& ModalAnswers::Then(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
}

// A timer of its own for every look: Qt does not fire a timer again while its
// own slot runs, and a handler may be waiting in a nested modal.
void ModalAnswers::Arm() { QTimer::singleShot(10, this, &ModalAnswers::Poll); }

void ModalAnswers::Poll() {
    // The next look is set up before anything else, so looks go on while the handler below is
    // blocked in a nested modal.
    Arm();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_ || !modal->isVisible()) return;
    if (std::find(running_.begin(), running_.end(), modal) != running_.end()) return;
    // Remembered so that a window still on screen after its handler returned does not use up the
    // next handler.
    last_ = modal;
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
        return;
    }
    // Taken off the queue before it runs: a nested Poll must find the next handler at the front,
    // not this one.
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    ++answered_;
    running_.emplace_back(modal);
    handler(modal);
    running_.pop_back();  // handlers return in the reverse order they started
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
        // selectFile leaves the name box alone once it has the focus, which
        // the window manager gives at a moment of its own: the path is typed
        // into the box as a user would, so that Save dialogs see it either way.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"); name && !dialog->selectedFiles().contains(path))
            name->setText(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own check runs
        // A dialog that stays up would wait for an answer no one gives.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << path.toStdString() << " (it selected "
                          << dialog->selectedFiles().join(", ").toStdString() << ")";
            dialog->reject();
        }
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
        // Read before the click, which closes the box.
        if (caption) *caption = box->windowTitle();
        if (text) *text = box->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (!ok) return Refuse(modal, "message box with OK");
        ok->click();
    };
}

ModalAnswers::Handler ReadMessage(SeenMessage& seen) {
    return [&seen, read = ReadMessage(&seen.title, &seen.text)](QWidget* modal) {
        seen.seen = qobject_cast<QMessageBox*>(modal) != nullptr;
        read(modal);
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

void Later(std::function<void()> action) {
    // With qApp as context the action is dropped if the application object is gone first.
    QTimer::singleShot(0, qApp, std::move(action));
}

}  // namespace vantrel::test
