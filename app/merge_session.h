// File > Merge Mod...: asks for BASE and THEIRS (read by the Load rules;
// OURS is the open network), shows the conflicts in the merge dialog and,
// on Apply, merges as one undo step and draws what the merge changed on the
// map: the comparison against OURS as it was.
#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QMainWindow;
class QMenu;

namespace vantrel {

class CompareSession;
class EditorWorkspace;
struct PathNetwork;

class MergeSession : public QObject {
    Q_OBJECT
public:
    // Made a child of `compare`, whose overlay and dock it shows.
    MergeSession(QMainWindow& window, EditorWorkspace& workspace, CompareSession& compare);

    void OnMergeMod();
    // Reads the two files, then brings up the dialog; false, with a
    // message, when one cannot be read, and false when the dialog is cancelled.
    bool MergeFiles(const std::string& base, const std::string& theirs);

private:
    std::optional<std::string> AskFile(const char* name, const QString& title);

    QMainWindow& window_;
    EditorWorkspace& workspace_;
    CompareSession& compare_;
};

// The File menu's item, with the session behind it.
void AddMergeModItem(QMenu& file, QMainWindow& window, EditorWorkspace& workspace, CompareSession& compare);

}  // namespace vantrel
