// The node edit box over the set of selected nodes: the values the nodes
// share show, the others stay blank; Modify writes the boxes the user changed
// to every node of the set, as one step, and asks first when a value lies
// outside the range the game keeps.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include "editor_fixture.h"
#include "modal_answer.h"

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

TEST_F(BulkModify, AValueOutsideTheGamesRangeAsksFirst) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        LoadSample();
        host.document.SetSelectedNodes(FirstAndFifth());
        Box(kIdFlag1Box)->setText("5");
        QString asked;
        AnswerNextModal([&](QWidget* modal) {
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

}  // namespace
}  // namespace vantrel::test
