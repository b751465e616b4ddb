/*
 * A dock with a read-only output area over one input line; it runs no script itself. Enter files
 * the line in the history, echoes it and emits lineEntered, and results are shown through
 * AppendOutput and AppendProblem. history_, at_ and draft_ belong together: at_ is an index into
 * the history, or its size while the line not yet entered is shown.
 */
#include "app/script_console.h"

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vantrel {

namespace {
constexpr int kHistoryLines = 100;
constexpr int kOutputLines = 5000;  // older output goes, so that a chatty loop cannot fill the memory
}  // namespace

ScriptConsole::ScriptConsole(QWidget* parent) : QDockWidget("Script Console", parent) {
    setObjectName("ScriptConsole");
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    output_ = new QPlainTextEdit(body);
    output_->setObjectName("ScriptOutput");
    output_->setReadOnly(true);
    output_->setMaximumBlockCount(kOutputLines);
    output_->setFont(fixed);
    input_ = new QLineEdit(body);
    input_->setObjectName("ScriptInput");
    input_->setFont(fixed);
    input_->setPlaceholderText("Lua on the network; =expression prints its value");
    input_->installEventFilter(this);
    connect(input_, &QLineEdit::returnPressed, this, &ScriptConsole::Enter);
    layout->addWidget(output_, 1);
    layout->addWidget(input_);
    setWidget(body);
    setFocusProxy(input_);
}

void ScriptConsole::AppendOutput(const QString& text) { output_->appendPlainText(text); }

void ScriptConsole::AppendProblem(const QString& text) {
    // Red, and kept as plain text: a script's message is no markup.
    QTextCharFormat red;
    red.setForeground(QColor(0xb0, 0x00, 0x00));
    QTextCursor end(output_->document());
    end.movePosition(QTextCursor::End);
    // Even an empty document has one block, so a new one here would leave a blank first line.
    if (!output_->document()->isEmpty()) end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    end.insertText(text, red);
    output_->ensureCursorVisible();
}

void ScriptConsole::Enter() {
    const QString line = input_->text();
    if (line.trimmed().isEmpty()) return;
    // Only a repeat of the newest line is dropped; an older equal line stays.
    if (history_.isEmpty() || history_.constLast() != line) history_.append(line);
    while (history_.size() > kHistoryLines) history_.removeFirst();
    at_ = static_cast<int>(history_.size());
    draft_.clear();
    input_->clear();
    // Echoed before the signal, so that what a directly connected slot prints comes below its
    // line.
    AppendOutput("> " + line);
    emit lineEntered(line);
}

// With two lines in the history and at_ at 2, Up saves the typed text in draft_ and shows entry 1;
// Down returns to 2 and brings the text back. Steps beyond either end do nothing, and edits to a
// recalled line are lost on the next step.
void ScriptConsole::Recall(int step) {
    const int size = static_cast<int>(history_.size());
    const int to = at_ + step;
    if (to < 0 || to > size) return;
    if (at_ == size) draft_ = input_->text();
    at_ = to;
    input_->setText(at_ == size ? draft_ : history_[at_]);
}

bool ScriptConsole::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Recall(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace vantrel
