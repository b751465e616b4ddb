// The editor's workspace: the document with its undo history, the game and
// program folders, and the node editor windows, with the runner of the
// editor's commands (command_table) and Undo and Redo. The view and
// every window observe the document; none of them owns it.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/command_result.h"
#include "edit/command_table.h"
#include "edit/node_editor_contract.h"
#include "edit/path_document.h"

class QDialog;
class QWidget;

namespace vantrel {

class PathView;

class EditorWorkspace : public QObject, public NodeEditorHost {
    Q_OBJECT
public:
    using NodeEditorFactory = std::function<QDialog*(QWidget* owner, NodeEditorHost& host)>;

    explicit EditorWorkspace(QObject* parent = nullptr);
    ~EditorWorkspace() override;

    PathDocument& Document() override { return document_; }
    const PathDocument& Document() const { return document_; }
    void CenterOnNode(int object, int node) override;
    void Note(const std::string& text) override;

    // The view that shows the document; gestures in it end before a command.
    void SetView(PathView* view) { view_ = view; }
    PathView* View() const { return view_; }

    std::string gameFolder;     // ends with a separator once set
    std::string programFolder;  // folder of the running executable, with separator

    // --- Node editors ------------------------------------------------------------
    void SetNodeEditorFactory(NodeEditorFactory factory) { editorFactory_ = std::move(factory); }
    // Builds a new node editor owned by `owner` and makes it the newest.
    void OpenNodeEditor(QWidget* owner);
    // View > NodeEditor: shows the newest editor again when every editor is
    // hidden (closed with Esc or its close box), else opens another one.
    void ShowNodeEditor(QWidget* owner);
    // The newest node editor still alive, or null.
    QDialog* NodeEditor() const;
    // Whether a node editor is on the screen.
    bool NodeEditorShown() const;
    // Deletes every node editor still open.
    void CloseNodeEditors();

    // --- Commands ------------------------------------------------------------------
    // Runs the editor command named `name` (command_table) on the document
    // (which ends an open gesture itself): gives it the system clipboard's
    // text and the pointer's place, puts what it copied on the clipboard and
    // tells its note as a status message. Unknown names do nothing.
    CommandResult Run(std::string_view name);
    // The same with what the caller gives (the nodes a Delete takes).
    CommandResult Run(std::string_view name, CommandInput input);
    // Empties the network and the selection, as one step.
    void New() { Run("new"); }
    // End a drag or placing, then step back or forward in the history.
    bool Undo();
    bool Redo();

signals:
    void statusMessage(const QString& text);
    // A node editor was shown or hidden; `shown` says whether one is visible now.
    void nodeEditorShownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PathDocument document_;
    PathView* view_ = nullptr;
    NodeEditorFactory editorFactory_;
    std::vector<QPointer<QDialog>> editors_;
};

}  // namespace vantrel
