// Answers a modal window (a message box or a modal dialog) from the event
// loop that the window's own run starts, the way a user would.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantrel::test {

// Calls `answer` with the first modal window that shows up after this call.
void AnswerNextModal(std::function<void(QWidget* modal)> answer);

// What a message box said, once answered by AnswerNextMessage.
struct SeenMessage {
    bool seen = false;
    QString title;
    QString text;
};

// Dismisses the next message box with OK, noting its title and text.
void AnswerNextMessage(SeenMessage& seen);

}  // namespace vantrel::test
