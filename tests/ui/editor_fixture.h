// A node editor owned by a stand-in main window, with the input a user gives it.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "fake_host.h"
#include "qstring_printer.h"
#include "tests/support/modal_answers.h"
#include "ui/node_editor_dialog.h"
#include "ui/report_list_view.h"
#include "ui/row_list.h"

namespace vantrel::test {

// Gives each test a fresh host, a shown owner window and an exposed editor. The owner deletes the
// editor as its Qt child, so `editor` dangles once TearDown has reset `owner`. The host is
// declared first and thus destroyed last, because the editor works on its document.
class EditorFixture : public testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        owner->setGeometry(10, 10, 800, 800);
        owner->show();
        editor = host.OpenEditor(owner.get());
        // A fatal failure in SetUp keeps the test body from running, so tests can use `editor`
        // without checking it.
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }

    void TearDown() override {
        // An EXPECT, not an ASSERT, so that the windows are still destroyed when an answer is left
        // over.
        EXPECT_TRUE(answers.AllAnswered()) << "a dialog the test expected never came up";
        owner.reset();
    }

    // Objects 1 to 6: Car 4 nodes, Ped 3, Boat 5, Car 12, Car 2, Car 6.
    void LoadSample() {
        host.Load({SampleObject(1, ObjectType::Car, 4), SampleObject(2, ObjectType::Ped, 3),
                   SampleObject(3, ObjectType::Boat, 5), SampleObject(4, ObjectType::Car, 12),
                   SampleObject(5, ObjectType::Car, 2), SampleObject(6, ObjectType::Car, 6)});
    }

    static QPoint RowPoint(const ReportListView* list, int row) {
        // The result is in viewport coordinates, so clicks must be sent to the list's viewport and
        // not to the list itself.
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    static void Click(ReportListView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
    }
    // As the window system delivers one: press, release, double-click, release.
    static void DoubleClickAt(QWidget* target, QPoint point) {
        QTest::mousePress(target, Qt::LeftButton, {}, point);
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
    }
    static void DoubleClick(ReportListView* list, int row) { DoubleClickAt(list->viewport(), RowPoint(list, row)); }

    // The cast is unchecked: `id` must belong to a line edit, just as Press needs the id of a push
    // button.
    QLineEdit* Box(int id) const { return static_cast<QLineEdit*>(editor->Control(id)); }
    void Press(int id) const {
        QTest::mouseClick(static_cast<QPushButton*>(editor->Control(id)), Qt::LeftButton);
    }
    // Columns 1 to 12 of a node list row.
    std::vector<QString> NodeRowTexts(int row) const {
        std::vector<QString> texts;
        for (int column = 1; column <= 12; ++column) texts.push_back(editor->nodeList->RowText(row, column));
        return texts;
    }

    FakeHost host;  // outlives the windows
    ModalAnswers answers;
    std::unique_ptr<QWidget> owner;
    NodeEditorDialog* editor = nullptr;
};

}  // namespace vantrel::test
