// The node edit box over the set of selected nodes: the values the nodes
// share show, the others stay blank; Modify writes the boxes the user changed
// to every node of the set, as one step, and asks first when a value lies
// outside the range the game keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

#include "editor_fixture.h"

namespace vantrel::test {
namespace {

using BulkModify = EditorFixture;

// Object 1 (car, 4 nodes) and object 5 (car, 2 nodes): flag2 is the node's
// index, so it is mixed; flag1 is 1 and z is 9 everywhere.
NodeSet FirstAndFifth() {
    return NodeSet({MakeNodeRef(1, 0), MakeNodeRef(1, 1), MakeNodeRef(1, 3), MakeNodeRef(5, 1)});
}

TEST_F(BulkModify, TheBoxesShowSharedValuesAndBlanksForMixedOnes) {
    LoadSample();
    host.document.SetSelectedNodes(FirstAndFifth());
    EXPECT_EQ(Box(kIdZBox)->text(), "9");
    EXPECT_EQ(Box(kIdFlag1Box)->text(), "1");
    EXPECT_EQ(Box(kIdFlag2Box)->text(), "") << "mixed";
    EXPECT_EQ(Box(kIdXBox)->text(), "") << "mixed";
    // Back to one node: the boxes show the selected node again.
    host.Select({2, 1});
    host.document.SetSelectedNodes({});
    EXPECT_EQ(Box(kIdXBox)->text(), "201.25");
}

TEST_F(BulkModify, ModifyWritesOnlyTheChangedBoxesToEveryNodeAsOneStep) {
    LoadSample();
    host.document.SetSelectedNodes(FirstAndFifth());
    const std::size_t steps = host.document.UndoHistory().Size();
    Box(kIdFlag3Box)->setText("2");
    Press(kIdModify);
    const NodeSet set = FirstAndFifth();
    for (NodeRef ref : set.Refs()) {
        const PathNode& node = host.net().objects[NodeRefObject(ref)].nodes[NodeRefNode(ref)];
        EXPECT_EQ(node.flag3, 2) << ref;
        EXPECT_EQ(node.flag2, static_cast<float>(NodeRefNode(ref))) << "a mixed box left blank writes nothing";
    }
    EXPECT_EQ(host.net().objects[1].nodes[2].flag3, 3) << "outside the set";
    EXPECT_EQ(host.document.UndoHistory().Size(), steps + 1);
    ASSERT_TRUE(host.document.Undo());
    EXPECT_EQ(host.net().objects[5].nodes[1].flag3, 3);
    EXPECT_EQ(Box(kIdFlag3Box)->text(), "3") << "the boxes follow the undo";
}

QString ScopeLine(const NodeEditorDialog* editor) {
    return static_cast<QLabel*>(editor->Control(kIdModifyScope))->text();
}

TEST_F(BulkModify, HowManyNodesModifyWritesIsSaidBeforeThePressAndAfterIt) {
    LoadSample();
    host.Select({1, 0});
    EXPECT_EQ(ScopeLine(editor), "") << "one node: nothing to say";
    host.document.SetSelectedNodes(FirstAndFifth());
    EXPECT_EQ(ScopeLine(editor), "Modify writes 4 nodes in 2 objects");
    EXPECT_TRUE(editor->Control(kIdModifyScope)->isVisible());
    Box(kIdFlag3Box)->setText("2");
    Press(kIdModify);
    ASSERT_FALSE(host.notes.empty());
    EXPECT_EQ(host.notes.back(), "Modify wrote 4 nodes in 2 objects.");
    host.document.SetSelectedNodes(NodeSet({MakeNodeRef(1, 0), MakeNodeRef(1, 1)}));
    EXPECT_EQ(ScopeLine(editor), "Modify writes 2 nodes in 1 object");
}

TEST_F(BulkModify, PickingOneNodesRowEndsTheSetUnlessAltAddsIt) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt" : "plain");
        LoadSample();
        DoubleClick(editor->objectList, 0);  // object 1 selected and listed
        host.document.SetSelectedNodes(FirstAndFifth());
        if (alt) {
            QTest::mouseClick(editor->nodeList->viewport(), Qt::LeftButton, Qt::AltModifier,
                              RowPoint(editor->nodeList, 2));
        } else {
            Click(editor->nodeList, 2);
        }
        EXPECT_EQ(host.sel().selectedObject, 1);
        EXPECT_EQ(host.sel().selectedNode, 2);
        NodeSet expected;
        if (alt) {
            expected = FirstAndFifth();
            expected.Insert(MakeNodeRef(1, 2));
        }
        EXPECT_EQ(host.document.SelectedNodes().Refs(), expected.Refs());
        // Plain, the boxes show the one node Modify now writes.
        if (!alt) EXPECT_EQ(ScopeLine(editor), "");
        if (!alt) EXPECT_EQ(Box(kIdFlag3Box)->text(), QString::number(host.net().objects[1].nodes[2].flag3));
    }
}

TEST_F(BulkModify, AValueOutsideTheGamesRangeAsksFirst) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        LoadSample();
        host.document.SetSelectedNodes(FirstAndFifth());
        Box(kIdFlag1Box)->setText("5");
        QString asked;
        answers.Then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        Press(kIdModify);
        EXPECT_TRUE(asked.contains("lanes")) << asked.toStdString();
        EXPECT_EQ(host.net().objects[5].nodes[1].flag1, yes ? 5 : 1);
    }
}

// Picks `item` from the context menu that the next right click opens.
void ChooseFromNextMenu(const QString& item) {
    QTimer::singleShot(0, [item] {
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (a->text() == item) menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

void RightClick(ReportListView* list, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
}

TEST_F(BulkModify, TheListsContextMenusSelectAndDelete) {
    LoadSample();
    ChooseFromNextMenu("Select Its Nodes");
    RightClick(editor->objectList, RowPoint(editor->objectList, 4));  // object 5, two nodes
    EXPECT_EQ(host.document.SelectedNodes().Refs(), (std::vector<NodeRef>{MakeNodeRef(5, 0), MakeNodeRef(5, 1)}));

    DoubleClick(editor->objectList, 0);  // object 1 listed
    ChooseFromNextMenu("Delete");
    RightClick(editor->nodeList, RowPoint(editor->nodeList, 3));
    EXPECT_EQ(host.net().objects[1].nodes[3].kind, 0) << "object 1 keeps three nodes";
    EXPECT_EQ(host.net().objects[1].nodes[2].kind, 1);
}

}  // namespace
}  // namespace vantrel::test
