/*
 * Answers modal windows from timers, because such a window blocks the code that opened it while
 * its own event loop goes on delivering timer events. AnswerNextModal must therefore be called
 * before the window opens; Poll then looks until a new modal window is visible and hands it to the
 * answer.
 */
#include "modal_answer.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace vantrel::test {
namespace {

void Poll(QPointer<QWidget> before, std::shared_ptr<std::function<void(QWidget*)>> answer, int triesLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
        (*answer)(modal);
        return;
    }
    // With 2000 tries 5 ms apart the wait lasts at least ten seconds, after which it ends without
    // calling the answer.
    if (triesLeft > 0) QTimer::singleShot(5, [=] { Poll(before, answer, triesLeft - 1); });
}

}  // namespace

void AnswerNextModal(std::function<void(QWidget* modal)> answer) {
    // Remembers a modal window that is already open, so a message box opened on top of a dialog is
    // told apart from the dialog.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(answer));
    QTimer::singleShot(0, [=] { Poll(before, shared, 2000); });
}

void AnswerNextMessage(SeenMessage& seen) {
    AnswerNextModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            // Not what the test waited for: close it rather than hang.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace vantrel::test
