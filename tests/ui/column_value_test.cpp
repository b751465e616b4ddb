/*
 * Drives the column value dialog by mouse clicks on the node list's header and checks what reaches
 * the network. A test first queues its answer with AnswerColumnDialog and only then calls
 * ClickColumn, because the dialog runs inside that click and nobody else would close it. The
 * queued answer fills a SeenDialog, which the test reads once the click has returned. The tests
 * keep the listed object, which receives the values, apart from the selected one, which does not
 * decide the target.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <optional>

#include "editor_fixture.h"
#include "ui/box_exchange.h"
#include "ui/column_value_dialog.h"

namespace vantrel::test {
namespace {

using ColumnValue = EditorFixture;

enum class Answer { Ok, Enter, Cancel };

struct SeenDialog {
    bool seen = false;
    QString title;
    QString initialText;
    QString label;
    bool modal = false;  // application modal while it runs
    std::optional<SeenMessage> message;  // a refusal on the way
};

// Types `text` into the column dialog and answers it; a `firstTry` that the
// dialog refuses is typed and confirmed before.
void AnswerColumnDialog(ModalAnswers& answers, SeenDialog& seen, QString text, Answer answer,
                        std::optional<QString> firstTry = {}) {
    // `answers` and `seen` are held by reference and must live until the dialog has closed. The
    // other parameters are copied, since this function has returned by the time the lambda runs.
    answers.Then([&answers, &seen, text, answer, firstTry](QWidget* modal) {
        auto* dialog = qobject_cast<ColumnValueDialog*>(modal);
        // Any other window leaves `seen.seen` false, which the test then reports through its
        // ASSERT_TRUE.
        if (!dialog) return;
        seen.seen = true;
        seen.title = dialog->windowTitle();
        seen.modal = dialog->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == dialog;
        auto* box = static_cast<QLineEdit*>(dialog->Control(kIdColumnValueBox));
        seen.initialText = box->text();
        // Each label overwrites the one before, so this check suits a dialog with a single label.
        for (QLabel* label : dialog->findChildren<QLabel*>()) seen.label = label->text();
        if (firstTry) {
            // The message has to exist before ReadMessage is given a reference to it.
            seen.message.emplace();
            box->setText(*firstTry);
            // Queued before the click on OK, because the refusal's message box runs inside that
            // click and has to be answered there.
            answers.Then(ReadMessage(*seen.message));
            QTest::mouseClick(static_cast<QPushButton*>(dialog->Control(kIdOk)), Qt::LeftButton);
            if (!dialog->isVisible()) return;  // it should have stayed open
        }
        box->setText(text);
        switch (answer) {
        case Answer::Ok:
            QTest::mouseClick(static_cast<QPushButton*>(dialog->Control(kIdOk)), Qt::LeftButton);
            break;
        case Answer::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Answer::Cancel:
            QTest::mouseClick(static_cast<QPushButton*>(dialog->Control(kIdCancel)), Qt::LeftButton);
            break;
        }
        // An open dialog would keep its event loop running, and the header click that opened it
        // would not return.
        if (dialog->isVisible()) dialog->reject();  // never leave the test waiting
    });
}

void ClickColumn(ReportListView* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    // A hidden column has width 0 and no point to hit. The assertion leaves only this helper; the
    // calling test goes on and fails at its own check of `seen.seen`.
    ASSERT_GT(header->sectionSize(column), 0);
    // The position is relative to the viewport, which is where the click goes. The middle stays
    // clear of the dividers at both edges: a section at 100 that is 62 wide is clicked at x 131.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

struct ColumnCase {
    const char* name;
    int column;
    const char* text;
    Answer answer;
    int field;    // written field, -1 for none
    float value;  // written into nodes 0 to 4 of object 3
    std::optional<QString> refusedFirst = {};
};

// Column 0 holds the row number, so the node's fields begin at column 1. A refused first try is
// followed by a good text in the same dialog, as with 1e39, which lies beyond the largest float of
// about 3.4e38.
const ColumnCase kColumnCases[] = {
    {"I with 0 empties every node", 1, "0", Answer::Ok, kFieldKind, 0},
    {"N with -1 makes every node a root", 2, "-1", Answer::Ok, kFieldNextNode, -1},
    {"X pos with 100", 4, "100", Answer::Ok, kFieldX, 100},
    {"I with 1.25 kept as a float", 1, "1.25", Answer::Ok, kFieldKind, 1.25f},
    {"the last flag, by Enter", 12, "3.5", Answer::Enter, kFieldFlag5, 3.5f},
    {"column 0 writes nothing", 0, "5", Answer::Ok, -1, 0},
    {"Cancel writes nothing", 4, "100", Answer::Cancel, -1, 0},
    {"letters refused, then a number", 6, "2", Answer::Ok, kFieldZ, 2, QString("abc")},
    {"beyond a float refused", 5, "-8", Answer::Ok, kFieldY, -8, QString("1e39")},
    {"nan refused", 5, "-8", Answer::Ok, kFieldY, -8, QString("nan")},
};

TEST_F(ColumnValue, AHeaderClickSetsTheColumnOfTheListedObjectsNodes) {
    for (const ColumnCase& c : kColumnCases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so that what one case wrote is gone before the next.
        LoadSample();
        // The selection is put on object 1 while object 3 is listed, so a write to the selected
        // object instead of the listed one would show.
        host.Select({1, 0});
        Click(editor->objectList, 2);  // object 3, nodes 0 to 4
        ASSERT_EQ(editor->listedObject, 3);
        // A copy, not a reference, so it keeps the values from before the write.
        const PathNetwork before = host.net();
        const int repaints = host.repaints;

        SeenDialog seen;
        AnswerColumnDialog(answers, seen, c.text, c.answer, c.refusedFirst);
        ClickColumn(editor->nodeList, c.column);

        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, "column value set");
        EXPECT_EQ(seen.initialText, "0");
        EXPECT_EQ(seen.label, "Enter Value to set :");
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(editor->clickedColumn, c.column);
        if (c.refusedFirst) {
            ASSERT_TRUE(seen.message);
            EXPECT_TRUE(seen.message->seen);
            EXPECT_EQ(seen.message->text, kEnterNumberMessage);
        }
        // All twelve slots are compared, not just the five live ones. With "100" in column 4,
        // nodes 0 to 4 must hold x 100 while nodes 5 to 11 and the other fields stay as they were.
        // A case with field -1 matches no field, so nothing may differ.
        for (int node = 0; node < 12; ++node) {
            for (int field = 0; field < 12; ++field) {
                const float expected =
                    (node < 5 && field == c.field) ? c.value : before.objects[3].nodes[node].field(field);
                EXPECT_EQ(host.net().objects[3].nodes[node].field(field), expected) << node << "," << field;
            }
        }
        EXPECT_EQ(host.net().objects[2].nodes[0].kind, before.objects[2].nodes[0].kind);
        EXPECT_EQ(host.sel().selectedObject, 1);  // the selection is not touched
        // Only a written column is a change the view shows.
        EXPECT_EQ(host.repaints, repaints + (c.field >= 0 ? 1 : 0));
    }
}

TEST_F(ColumnValue, TheNodeListShowsTheWrittenColumn) {
    LoadSample();
    Click(editor->objectList, 2);
    SeenDialog seen;
    AnswerColumnDialog(answers, seen, "1.25", Answer::Ok);
    ClickColumn(editor->nodeList, 1);
    ASSERT_TRUE(seen.seen);
    // The node holds 1.25, but this column shows whole numbers. Row 5 stays blank because object 3
    // has five nodes, in rows 0 to 4.
    EXPECT_EQ(editor->nodeList->RowText(0, 1), "1");
    EXPECT_EQ(editor->nodeList->RowText(4, 1), "1");
    EXPECT_EQ(editor->nodeList->RowText(5, 1), "");

    AnswerColumnDialog(answers, seen, "0", Answer::Ok);
    ClickColumn(editor->nodeList, 1);
    // A kind of 0 marks a slot as empty, so all cells of the row go blank, not just the one in the
    // column that was set.
    for (int row = 0; row < 12; ++row) EXPECT_EQ(NodeRowTexts(row), std::vector<QString>(12)) << row;
}

TEST_F(ColumnValue, NothingListedYetWritesNothing) {
    // With no row listed yet the listed object is 0, so slot 0 is where a stray write would land.
    // Its first node is made empty here, and the 5 must not reach it.
    host.Edit([](PathNetwork& n) { n.objects[0].nodes[0].kind = 0; });
    SeenDialog seen;
    AnswerColumnDialog(answers, seen, "5", Answer::Ok);
    ClickColumn(editor->nodeList, 2);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(host.net().objects[0].nodes[0].nextNode, 0);
}

TEST_F(ColumnValue, TheUnknownColumnCanBeWidenedAndThenSet) {
    LoadSample();
    Click(editor->objectList, 0);
    QHeaderView* header = editor->nodeList->horizontalHeader();
    // With width 0, column 3 has no area of its own to click, so it must be widened first.
    ASSERT_EQ(header->sectionSize(3), 0);
    // Drag the divider at the left edge of "X pos" to the right.
    const int edge = header->sectionViewportPosition(4);
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // The header resizes a section on moves with the button held; a press and a release alone
    // would not drag the divider.
    QTest::mouseMove(header->viewport(), QPoint(edge + 15, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, y));
    ASSERT_GT(header->sectionSize(3), 0);

    SeenDialog seen;
    AnswerColumnDialog(answers, seen, "4", Answer::Ok);
    ClickColumn(editor->nodeList, 3);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(editor->clickedColumn, 3);
    // The sample gives live nodes 7 here, so 4 proves the write. Object 1 has four nodes: node 3
    // is the last one written, and slot 4 keeps its 0.
    EXPECT_EQ(host.net().objects[1].nodes[0].unknown, 4);
    EXPECT_EQ(host.net().objects[1].nodes[3].unknown, 4);
    EXPECT_EQ(host.net().objects[1].nodes[4].unknown, 0);
}

TEST_F(ColumnValue, AnEarlierEditorWritesItsOwnListedColumn) {
    LoadSample();
    Click(editor->objectList, 2);  // the old editor lists object 3
    NodeEditorDialog* old = editor;
    NodeEditorDialog* fresh = host.OpenEditor(owner.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh));
    // A decoy: if the write took its column from the newer editor, it would go to kind instead of
    // nextNode, and the last check, that kind is still 1, would fail.
    fresh->clickedColumn = 1;

    SeenDialog seen;
    AnswerColumnDialog(answers, seen, "-1", Answer::Ok);
    ClickColumn(old->nodeList, 2);
    ASSERT_TRUE(seen.seen);
    for (int node = 0; node < 5; ++node) EXPECT_EQ(host.net().objects[3].nodes[node].nextNode, -1) << node;
    EXPECT_EQ(host.net().objects[3].nodes[0].kind, 1);
}

}  // namespace
}  // namespace vantrel::test
