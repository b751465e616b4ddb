// Answers the modal windows a test brings up, one handler per window in the
// order they come up, as a user would. A modal that shows with no handler
// left is a test failure and is closed, so a test never hangs on a forgotten
// dialog. A handler may itself bring up a modal (a refusal while it types
// into a dialog) and wait in it: the next handler answers that one, and the
// window of the running handler is not taken for a new one meanwhile.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace vantrel::test {

class ModalAnswers : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswers();
    ~ModalAnswers() override;

    ModalAnswers& Then(Handler handler);
    bool AllAnswered() const { return handlers_.empty(); }
    int answered() const { return answered_; }

private:
    void Arm();
    void Poll();

    std::deque<Handler> handlers_;
    QPointer<QWidget> last_;                   // the window answered last
    std::vector<QPointer<QWidget>> running_;  // windows whose handler has not returned
    int answered_ = 0;
};

// What a message box said, once answered by ReadMessage.
struct SeenMessage {
    bool seen = false;
    QString title;
    QString text;
};

// Handlers for the usual dialogs.
ModalAnswers::Handler ChooseFile(const QString& path);  // a QFileDialog: pick and accept
ModalAnswers::Handler CancelDialog();                   // any dialog: reject
// A QMessageBox: keep its caption and text, then press OK.
ModalAnswers::Handler ReadMessage(QString* caption, QString* text);
ModalAnswers::Handler ReadMessage(SeenMessage& seen);
// A question: keep its text, then press the button of `answer` (Yes, No).
ModalAnswers::Handler AnswerQuestion(QMessageBox::StandardButton answer, QString* text = nullptr);

// Runs `action` once the event loop turns, so that a handler can start a
// nested modal dialog without blocking the one that answers it.
void Later(std::function<void()> action);

}  // namespace vantrel::test
