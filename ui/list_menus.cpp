/*
 * Gives the editor's object and node lists a context menu. A right click on a row becomes an
 * object number and a node index, with -1 standing for the whole object, and ShowMenu builds the
 * commands for that target and applies them to the document or the host.
 */
#include "ui/list_menus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "edit/path_clipboard.h"
#include "edit/selection_queries.h"
#include "ui/node_editor_dialog.h"
#include "ui/row_list.h"

namespace vantrel {

namespace {

// The commands on object g, or on its node n when n is not -1.
void ShowMenu(NodeEditorDialog& editor, QWidget* list, QPoint at, int g, int n) {
    NodeEditorHost& host = editor.Host();
    PathDocument& document = host.Document();
    const PathNetwork& net = document.Network();
    // Objects are numbered from 1, so this also stops a listedObject of 0.
    if (g < 1 || g > net.objectCount) return;
    if (n != -1 && net.objects[g].nodes[n].kind == 0) return;
    const NodeSet nodes = n == -1 ? NodesOfObjects(net, {g}) : NodeSet({MakeNodeRef(g, n)});

    QMenu menu(list);
    menu.addAction("Go to", [&] {
        document.SetSelection({g, n});
        host.CenterOnNode(g, n == -1 ? 0 : n);
    });
    menu.addAction(n == -1 ? "Select Its Nodes" : "Select", [&] {
        NodeSet set = document.SelectedNodes();
        set.Add(nodes);
        document.SetSelectedNodes(std::move(set));
    });
    menu.addAction(n == -1 ? "Delete Its Nodes" : "Delete", [&] { document.DeleteNodes(nodes); });
    // Copies the whole object g, even from the menu of a single node.
    menu.addAction("Copy", [&] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(CopiedText(document.Network(), {g})));
    });
    // exec blocks until the menu closes, so the locals captured by reference are still alive when
    // a command runs.
    menu.exec(list->mapToGlobal(at));
}

}  // namespace

void InstallListMenus(NodeEditorDialog& editor) {
    for (ReportListView* list : {static_cast<ReportListView*>(editor.objectList), editor.nodeList}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, &editor, [&editor, list](QPoint at) {
            const QModelIndex index = list->indexAt(at);
            if (!index.isValid()) return;
            // For a scroll area the signal's position is in viewport coordinates, so the viewport
            // must do the mapping to the screen.
            QWidget* where = list->viewport();
            if (list == editor.objectList) {
                ShowMenu(editor, where, at, index.row() + 1, -1);
            } else {
                ShowMenu(editor, where, at, editor.listedObject, index.row());
            }
        });
    }
}

}  // namespace vantrel
