/*
 * Turns each command into a change of the document or the clipboard and returns a note, empty when
 * there is nothing to report. Select Connected, Copy and Cut start from the nodes CopiedNodes
 * picks; Copy and Cut widen these to whole objects. Cut and Duplicate both go through Copy, so
 * they replace what the clipboard held, and Duplicate has Paste read the objects back from there.
 */
#include "app/selection_commands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/editor_workspace.h"
#include "edit/path_clipboard.h"
#include "edit/selection_queries.h"
#include "view/path_view.h"

namespace vantrel {

namespace {

// What Copy and Cut take: the set, or the selected object's nodes without one.
NodeSet CopiedNodes(const PathDocument& document) {
    if (!document.SelectedNodes().Empty()) return document.SelectedNodes();
    const int g = document.CurrentSelection().selectedObject;
    if (g == 0) return {};
    return NodesOfObjects(document.Network(), {g});
}

QString Count(std::size_t n, const char* one, const char* many) {
    return QString("%1 %2").arg(QString::number(n), n == 1 ? one : many);
}

}  // namespace

QString SelectAll(EditorWorkspace& workspace) {
    PathDocument& document = workspace.Document();
    document.SetSelectedNodes(ShownNodes(document.Network(), document.Switches()));
    return document.SelectedNodes().Empty() ? QString("No node is shown.") : QString();
}

QString SelectNone(EditorWorkspace& workspace) {
    PathDocument& document = workspace.Document();
    document.SetSelectedNodes({});
    if (document.CurrentSelection().selectedObject != 0) document.SetSelection({0, -1});
    return {};
}

QString SelectConnected(EditorWorkspace& workspace) {
    PathDocument& document = workspace.Document();
    const NodeSet seeds = CopiedNodes(document);
    if (seeds.Empty()) return "Nothing to follow: select a node first.";
    document.SetSelectedNodes(ConnectedNodes(document.Network(), seeds));
    return {};
}

QString Copy(EditorWorkspace& workspace) {
    const PathDocument& document = workspace.Document();
    const std::vector<int> objects = ObjectsOf(CopiedNodes(document));
    if (objects.empty()) return "Nothing to copy: select nodes first.";
    const std::string text = CopiedText(document.Network(), objects);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    return Count(objects.size(), "object", "objects") + " copied.";
}

QString Cut(EditorWorkspace& workspace) {
    PathDocument& document = workspace.Document();
    const std::vector<int> objects = ObjectsOf(CopiedNodes(document));
    // Copy has to read the objects from the network before they are deleted. With nothing selected
    // its note is returned and no step is opened.
    const QString note = Copy(workspace);
    if (objects.empty()) return note;
    CommandScope step(document, "Cut");
    // Every node of the copied objects goes, not just the selected ones, so what is removed
    // matches what the clipboard holds.
    document.DeleteNodes(NodesOfObjects(document.Network(), objects));
    return Count(objects.size(), "object", "objects") + " cut.";
}

QString Paste(EditorWorkspace& workspace, PastePlace place) {
    PathDocument& document = workspace.Document();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const std::vector<PathObject> objects = ObjectsFromText(text);
    const auto centre = CentreOf(objects);
    // The clipboard may hold any text; past this check the centre can be dereferenced.
    if (objects.empty() || !centre) return "Nothing to paste: the clipboard holds no path objects.";
    // Zero offsets serve InPlace, and UnderPointer too when the workspace has no view.
    float dx = 0, dy = 0;
    if (place == PastePlace::Beside) {
        dx = kDuplicateOffset;
        dy = -kDuplicateOffset;
    } else if (place == PastePlace::UnderPointer && workspace.View()) {
        const WorldPoint target = workspace.View()->PointerGround();
        // With the centre at (100, 50) and the pointer at (130, 40) the offset is (30, -10), which
        // puts the centre on the pointer.
        dx = target.x - centre->x;
        dy = target.y - centre->y;
    }
    const char* name = place == PastePlace::Beside ? "Duplicate" : "Paste";
    const std::string refusal = document.PasteObjects(objects, dx, dy, name);
    if (!refusal.empty()) return "Nothing was pasted: " + QString::fromStdString(refusal) + ".";
    return Count(objects.size(), "object", "objects") + " pasted.";
}

QString Duplicate(EditorWorkspace& workspace) {
    const QString copied = Copy(workspace);
    // Copy returns a note whether or not it copied, so the selection is asked again; otherwise an
    // empty one would paste whatever the clipboard held before.
    if (ObjectsOf(CopiedNodes(workspace.Document())).empty()) return copied;
    return Paste(workspace, PastePlace::Beside);
}

}  // namespace vantrel
