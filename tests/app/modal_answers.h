// Answers the modal dialogs a command opens, one handler per dialog in the
// order they come up. A modal that shows with no handler left is a test
// failure and is closed, so a test never hangs on a forgotten dialog.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>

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
    void Poll();

    QTimer timer_;
    std::deque<Handler> handlers_;
    QPointer<QWidget> last_;
    int answered_ = 0;
};

// Handlers for the usual dialogs.
ModalAnswers::Handler ChooseFile(const QString& path);  // a QFileDialog: pick and accept
ModalAnswers::Handler CancelDialog();                   // any dialog: reject
// A QMessageBox: keep its caption and text, then press OK.
ModalAnswers::Handler ReadMessage(QString* caption, QString* text);
// A question: keep its text, then press the button of `answer` (Yes, No).
ModalAnswers::Handler AnswerQuestion(QMessageBox::StandardButton answer, QString* text = nullptr);

// Runs `action` once the event loop turns, so that a handler can start a
// nested modal dialog without blocking the one that answers it.
void Later(std::function<void()> action);

}  // namespace vantrel::test
