// The "Script Console" dock: a line of Lua typed at the bottom runs on the
// open network, and what scripts print, and how they ended, shows above it.
// Up and Down walk the lines entered before, as in a shell.
#pragma once

#include <QDockWidget>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace vantrel {

class ScriptConsole : public QDockWidget {
    Q_OBJECT
public:
    explicit ScriptConsole(QWidget* parent = nullptr);

    // A line of output, and one that says a run went wrong.
    void AppendOutput(const QString& text);
    void AppendProblem(const QString& text);

    QLineEdit* input() const { return input_; }
    QPlainTextEdit* output() const { return output_; }
    const QStringList& history() const { return history_; }

signals:
    // Enter in the input line, with its text; the line is cleared.
    void lineEntered(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enter();
    void Recall(int step);

    QPlainTextEdit* output_;
    QLineEdit* input_;
    QStringList history_;
    int at_ = 0;     // the history's line shown; history_.size() is the line being typed
    QString draft_;  // what was typed before Up went back
};

}  // namespace vantrel
