/*
 * Checks the list widget that keeps a record of texts beside every appended row, and the
 * rowChanged signal by which it reports rows. Column tests need just a bare list; row tests use a
 * fixture that shows a real window, since clicks, scrolling and screen grabs depend on layout. Two
 * things are followed throughout: RowRecord::LiveCount(), a count shared by all lists and so
 * compared with a baseline, and the order of reported rows, caught by signal spies. A spy must be
 * created or cleared just before the step it measures, or it also holds the reports of the setup.
 */
#include "ui/row_list.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "qstring_printer.h"

namespace vantrel::test {
namespace {

// The defaulted comparison lets whole vectors of columns be compared in one expectation.
struct Column {
    QString name;
    int width;
    bool operator==(const Column&) const = default;
};

// Reads the columns back from the view's header and not from the text that defined them, so a
// column that was counted but not inserted does not show up here.
std::vector<Column> ColumnsOf(const RowList& list) {
    std::vector<Column> columns;
    for (int i = 0; i < list.ColumnCount(); ++i) {
        columns.push_back({list.ColumnHeading(i), list.horizontalHeader()->sectionSize(i)});
    }
    return columns;
}

// The row is the first argument of rowChanged; the result keeps the order of the signals, repeats
// included.
std::vector<int> Reports(const QSignalSpy& spy) {
    std::vector<int> rows;
    for (const QList<QVariant>& arguments : spy) rows.push_back(arguments.at(0).toInt());
    return rows;
}

TEST(SortListCtrl, DefinesColumnsFromAHeadingText) {
    struct Case {
        const char* heading;
        std::vector<Column> columns;
    };
    // A name runs up to the next comma and a width up to the next semicolon. So "A;B,10" is one
    // column named "A;B", the "B" of "A,10;B" has no comma and is dropped, and a closing semicolon
    // adds nothing. A width that is no number becomes 0, while a blank before the digits does no
    // harm.
    const Case cases[] = {
        {" Item Name,80;ID,45", {{" Item Name", 80}, {"ID", 45}}},
        {"", {}},
        {"no comma at all", {}},
        {"A,10;B", {{"A", 10}}},
        {"A,x", {{"A", 0}}},
        {"A;B,10", {{"A;B", 10}}},
        {",5;C, 7;", {{"", 5}, {"C", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        RowList list;
        // A text that defines no column still counts as success; false is for a column the view
        // refuses.
        EXPECT_TRUE(list.DefineColumns(QString::fromLatin1(c.heading)));
        EXPECT_EQ(list.columnCount, static_cast<int>(c.columns.size()));
        EXPECT_EQ(ColumnsOf(list), c.columns);
    }
}

TEST(SortListCtrl, ASecondHeadingAppendsAndARefusedColumnStillCounts) {
    RowList list;
    ASSERT_TRUE(list.DefineColumns("A,10"));
    ASSERT_TRUE(list.DefineColumns("B,20"));
    EXPECT_EQ(ColumnsOf(list), (std::vector<Column>{{"A", 10}, {"B", 20}}));

    // With a column gone behind its back, the next index lies past the end.
    list.model()->removeColumn(1);
    // The list has counted two columns but the model holds one, so "C" is asked for at index 2 and
    // refused. The count still goes to 3, and since it does not reach 4, "D" was never tried.
    EXPECT_FALSE(list.DefineColumns("C,5;D,6"));
    EXPECT_EQ(list.columnCount, 3);
    EXPECT_EQ(ColumnsOf(list), (std::vector<Column>{{"A", 10}}));
}

// Rows added before any column hold no data word, so they get no record
// that nothing would ever release.
TEST(SortListCtrl, RowsOfAListWithoutColumnsKeepNoRecords) {
    const int liveBefore = RowRecord::LiveCount();
    {
        RowList list;
        EXPECT_EQ(list.AppendRow({"  Car", "1"}), 0);
        std::vector<RowList::NewRow> batch(2);
        // The result is the index of the first new row: one row was there, so the two of the batch
        // are 1 and 2. The refill then raises the total from 3 to 5.
        EXPECT_EQ(list.AppendRows(std::move(batch)), 1);
        list.RefillRows(5, [](int, std::vector<QString>& texts, int&) { texts = {"  Boat", "2"}; });
        EXPECT_EQ(list.RowCount(), 5);
        EXPECT_EQ(list.Record(0), nullptr);
        EXPECT_EQ(RowRecord::LiveCount(), liveBefore);
    }
    // Checked again outside the block, once the list's destructor has run.
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore);
}

class SortListRows : public testing::Test {
protected:
    // The columns come first because rows added without any get no record. The window must be
    // exposed before a test clicks in it, and the baseline is taken while the list is still empty.
    void SetUp() override {
        list = std::make_unique<RowList>();
        ASSERT_TRUE(list->DefineColumns(" Item Name,80;ID,45"));
        list->resize(300, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        liveBefore = RowRecord::LiveCount();
    }

    // The second column numbers the rows from 1 in each call, so a test can tell which row it is
    // looking at by its text.
    void AppendRows(int count) {
        for (int i = 0; i < count; ++i) list->AppendRow({"  Car", QString::number(i + 1)});
    }

    // In viewport coordinates, as mouseClick on the viewport expects; the row has to be scrolled
    // into view for the click to land on it.
    QPoint CellCentre(int row) const { return list->visualRect(list->model()->index(row, 0)).center(); }

    // Held by pointer so that a test can destroy the list midway and look at what is left.
    std::unique_ptr<RowList> list;
    int liveBefore = 0;
};

TEST_F(SortListRows, AppendsAtTheEndAndKeepsItsOwnCopies) {
    QStringList texts{"  Boat", "1"};
    EXPECT_EQ(list->AppendRow(texts), 0);
    // Changing the caller's list after the append must not show in the record or in the cells.
    texts[0] = "changed";
    texts[1] = "9";
    ASSERT_NE(list->Record(0), nullptr);
    EXPECT_EQ(list->Record(0)->texts, (std::vector<QString>{"  Boat", "1"}));
    EXPECT_EQ(list->RowText(0, 0), "  Boat");
    EXPECT_EQ(list->RowText(0, 1), "1");

    AppendRows(4);
    EXPECT_EQ(list->AppendRow({"  Ped", "6"}), 5);
    // One row, then four, then one more: six records for six rows.
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore + 6);
}

TEST_F(SortListRows, AppendedTextsFillEveryColumnAndNoMore) {
    struct Case {
        QStringList texts;
        std::vector<QString> kept;
    };
    // The list has two columns: missing texts are filled with empty ones and a third is dropped,
    // in the record as well as in the cells.
    const Case cases[] = {
        {{}, {"", ""}},
        {{"  Car"}, {"  Car", ""}},
        {{"  Car", "7"}, {"  Car", "7"}},
        {{"  Car", "7", "extra"}, {"  Car", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString());
        // Rows pile up from case to case, so the returned index is used and not a fixed one.
        const int row = list->AppendRow(c.texts);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->Record(row)->texts, c.kept);
        EXPECT_EQ((std::vector<QString>{list->RowText(row, 0), list->RowText(row, 1)}), c.kept);
        EXPECT_EQ(list->RowText(row, 2), QString());  // no third column
        EXPECT_EQ(list->model()->index(row, 1).data().toString(), c.kept[1]);  // what the view draws
    }
}

TEST_F(SortListRows, ReportsTheAttachingButNotTheInsertionOrOtherColumns) {
    AppendRows(2);
    QSignalSpy spy(list.get(), &ReportListView::rowChanged);
    EXPECT_EQ(list->AppendRow({"  Car", "3"}), 2);
    EXPECT_EQ(Reports(spy), std::vector<int>{2});  // the record, once

    spy.clear();
    // Texts in the second column are not reported, nor is a row inserted without a record; a
    // change to the first column is.
    list->SetRowText(1, 1, "7");
    list->InsertRow(list->RowCount(), "plain");
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(list->Record(3), nullptr);  // a row added another way has no record

    // The two calls touch row 1 and then row 0, and the reports must keep that order.
    list->SetRowText(1, 0, "  Car");  // the same text again still counts
    list->SetRowItem(0, "  Boat", 4);
    EXPECT_EQ(Reports(spy), (std::vector<int>{1, 0}));
}

// A batch is one insertion for the view; every row gets its texts, icon and
// record as AppendRow and SetRowItem give them, and the batch is reported
// once, as its last row, when all the rows are in.
TEST_F(SortListRows, AppendsABatchAsOneInsertionRecordingEveryRowAndReportingItsLast) {
    AppendRows(2);
    list->SelectRowOnly(0);
    QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy spy(list.get(), &ReportListView::rowChanged);
    // Notes the number of rows at the moment of each report. The direct connection runs the
    // handler inside the signal, so seeing 6 proves that all four new rows were in place before
    // the report.
    std::vector<int> rowCountsSeen;
    QObject::connect(list.get(), &ReportListView::rowChanged, list.get(),
            [&](int) { rowCountsSeen.push_back(list->RowCount()); }, Qt::DirectConnection);

    struct Case {
        std::vector<QString> given;
        int icon;
        std::vector<QString> kept;
    };
    const Case cases[] = {
        {{"  Car", "3"}, 2, {"  Car", "3"}},
        {{"  Ped"}, 0, {"  Ped", ""}},
        {{"  Boat", "5", "extra"}, 4, {"  Boat", "5"}},
        {{}, -1, {"", ""}},
    };
    std::vector<RowList::NewRow> batch;
    for (const Case& c : cases) batch.push_back({c.given, c.icon});
    // Two rows were there, so the batch starts at row 2 and, with four rows, ends at row 5.
    EXPECT_EQ(list->AppendRows(std::move(batch)), 2);

    // rowsInserted carries the parent, the first row and the last row, so arguments 1 and 2 are
    // the range.
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].at(1).toInt(), 2);
    EXPECT_EQ(inserted[0].at(2).toInt(), 5);
    EXPECT_EQ(Reports(spy), (std::vector<int>{5}));
    EXPECT_EQ(rowCountsSeen, (std::vector<int>{6}));
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const int row = 2 + i;
        SCOPED_TRACE(row);
        ASSERT_NE(list->Record(row), nullptr);
        EXPECT_EQ(list->Record(row)->texts, c.kept);
        EXPECT_EQ((std::vector<QString>{list->RowText(row, 0), list->RowText(row, 1)}), c.kept);
        EXPECT_EQ(list->model()->index(row, 1).data().toString(), c.kept[1]);  // what the view draws
        EXPECT_EQ(list->RowIcon(row), c.icon);
        EXPECT_FALSE(list->IsRowSelected(row));
    }
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore + 6);

    // The rows before keep their state; the new ones have theirs from the start.
    EXPECT_TRUE(list->IsRowSelected(0));
    spy.clear();
    // Row 0 has been selected since before the batch, so it is reported first as the row that
    // loses the selection.
    list->SelectRowOnly(4);
    EXPECT_EQ(Reports(spy), (std::vector<int>{0, 4}));

    spy.clear();
    inserted.clear();
    // An empty batch returns the index its first row would have had, and neither inserts nor
    // reports.
    EXPECT_EQ(list->AppendRows({}), 6);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(spy.isEmpty());

    list->DeleteAllItems();
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore);
}

TEST_F(SortListRows, DeleteAllItemsReleasesEveryRecordReportingEachRowOnce) {
    AppendRows(5);
    QSignalSpy spy(list.get(), &ReportListView::rowChanged);
    std::vector<QString> idsSeen;
    // Reads the row's text from within the signal, which works only while the row still exists; a
    // queued handler would run after the removal and find nothing.
    QObject::connect(list.get(), &ReportListView::rowChanged, list.get(),
            [&](int row) { idsSeen.push_back(list->RowText(row, 1)); }, Qt::DirectConnection);

    list->DeleteAllItems();
    EXPECT_EQ(Reports(spy), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(idsSeen, (std::vector<QString>{"1", "2", "3", "4", "5"}));  // reported before removal
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore);
}

TEST_F(SortListRows, DestructionReleasesTheRecords) {
    AppendRows(3);
    ASSERT_EQ(RowRecord::LiveCount(), liveBefore + 3);
    int reports = 0;
    // The handler touches nothing but the counter, because the list is already being destroyed
    // when these reports arrive. The counter outlives the list.
    QObject::connect(list.get(), &ReportListView::rowChanged, [&reports](int) { ++reports; });
    list.reset();
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(RowRecord::LiveCount(), liveBefore);
}

TEST_F(SortListRows, SelectionReportsTheRowLosingItBeforeTheRowGainingIt) {
    AppendRows(4);
    QSignalSpy spy(list.get(), &ReportListView::rowChanged);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(1));
    ASSERT_TRUE(list->IsRowSelected(1));
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(Reports(spy).back(), 1);

    spy.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(3));
    // A click may report a row more than once, so the exact list is not pinned: the gaining row
    // must come last, the losing one must appear, and no other row may.
    const std::vector<int> rows = Reports(spy);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), 3);
    EXPECT_NE(std::find(rows.begin(), rows.end(), 1), rows.end());
    for (int row : rows) EXPECT_TRUE(row == 1 || row == 3) << row;

    // A programmatic selection: selected, not focused; the old row loses it.
    spy.clear();
    // Selection and focus are separate states. Here the selection moves from row 3 to row 0 while
    // the focus stays on row 3, which sets up the clearing below.
    list->SelectRowOnly(0);
    EXPECT_TRUE(list->IsRowSelected(0));
    EXPECT_FALSE(list->IsRowFocused(0));
    EXPECT_FALSE(list->IsRowSelected(3));
    EXPECT_TRUE(list->IsRowFocused(3));  // the focus stays where the click left it
    EXPECT_EQ(Reports(spy), (std::vector<int>{3, 0}));

    spy.clear();
    list->SelectRowOnly(0);  // nothing changes, nothing is reported
    EXPECT_TRUE(spy.isEmpty());

    // Two rows have a state to lose, row 0 its selection and row 3 its focus; each is reported
    // once, from the top down.
    list->ClearRowStates();
    EXPECT_EQ(Reports(spy), (std::vector<int>{0, 3}));
    EXPECT_FALSE(list->IsRowSelected(0));
    EXPECT_FALSE(list->IsRowFocused(3));
}

// A refill writes over the rows there instead of making them again; what it
// leaves must be what deleting every row and appending the new ones leaves.
TEST_F(SortListRows, RefillLeavesWhatDeletingEveryRowAndAppendingLeaves) {
    const auto written = [](int row) {
        return std::vector<QString>{row % 2 ? "  Boat" : "  Car", QString::number(row + 1)};
    };
    const auto icon = [](int row) { return row % 3; };
    struct Case {
        int before;
        int after;
    };
    // Covers filling an empty list, keeping the length, shrinking, growing, emptying, and
    // shrinking to a single row.
    const Case cases[] = {{0, 5}, {60, 60}, {60, 12}, {60, 90}, {60, 0}, {5, 60}, {60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " rows refilled to " << c.after);
        RowList appended;
        ASSERT_TRUE(appended.DefineColumns(" Item Name,80;ID,45"));
        appended.resize(list->size());
        // Side by side, so that each can be read back from the screen.
        list->move(0, 0);
        appended.move(list->frameGeometry().right() + 20, 0);
        appended.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&appended));
        // The fixture's list is used again in every case, so the rows of the last one are cleared
        // before the baseline is read. With both lists empty, this local count covers the two of
        // them.
        list->DeleteAllItems();
        const int liveBefore = RowRecord::LiveCount();
        for (RowList* l : {list.get(), &appended}) {
            for (int row = 0; row < c.before; ++row) l->AppendRow({"  Ped", "old"});
            // With 60 rows the list is long enough to scroll, with 5 it is not. Both lists get the
            // same focus, selection and scroll position, so that a refill which forgets to reset
            // one of them differs from the rebuilt list.
            if (c.before > 30) {
                // A row focused by a click, another selected, the list scrolled.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(1, 0)).center());
                l->SelectRowOnly(3);
                QCoreApplication::processEvents();
                l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum() / 2);
                ASSERT_GT(l->verticalScrollBar()->value(), 0);
            }
        }
        // The spies start after the old rows and states are set up, so they hold just what the
        // refill and the rebuild report.
        QSignalSpy refilledReports(list.get(), &ReportListView::rowChanged);
        QSignalSpy appendedReports(&appended, &ReportListView::rowChanged);

        list->RefillRows(c.after, [&](int row, std::vector<QString>& texts, int& rowIcon) {
            texts = written(row);
            rowIcon = icon(row);
        });
        // The reference: the other list gets the same rows by the plain route of deleting
        // everything and appending one batch.
        appended.DeleteAllItems();
        std::vector<RowList::NewRow> batch;
        for (int row = 0; row < c.after; ++row) batch.push_back({written(row), icon(row)});
        appended.AppendRows(std::move(batch));
        QCoreApplication::processEvents();  // the views lay out

        ASSERT_EQ(list->RowCount(), c.after);
        ASSERT_EQ(appended.RowCount(), c.after);
        for (int row = 0; row < c.after; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ((std::vector<QString>{list->RowText(row, 0), list->RowText(row, 1)}), written(row));
            EXPECT_EQ(list->model()->index(row, 1).data().toString(), written(row)[1]);  // what the view draws
            EXPECT_EQ(list->RowIcon(row), icon(row));
            ASSERT_NE(list->Record(row), nullptr);
            EXPECT_EQ(list->Record(row)->texts, written(row));
            EXPECT_FALSE(list->IsRowSelected(row));
            EXPECT_FALSE(list->IsRowFocused(row));
            EXPECT_EQ(appended.IsRowSelected(row), list->IsRowSelected(row));
            EXPECT_EQ(appended.IsRowFocused(row), list->IsRowFocused(row));
        }
        // On the screen too: the rows written over are drawn again.
        QTest::qWait(20);  // the repaints the lists asked for are done
        // Grabs the pixels really shown, not a fresh rendering, so a row whose repaint was
        // forgotten is caught. This is why neither window may cover the other.
        const auto onScreen = [](RowList& l) { return l.screen()->grabWindow(l.winId()).toImage(); };
        EXPECT_EQ(onScreen(*list), onScreen(appended));
        EXPECT_FALSE(list->selectionModel()->currentIndex().isValid());
        EXPECT_EQ(list->verticalScrollBar()->value(), appended.verticalScrollBar()->value());
        // One record per row in each of the two lists: 60 rows refilled to 12 leave 24, with none
        // of the old ones still held.
        EXPECT_EQ(RowRecord::LiveCount(), liveBefore + 2 * c.after);
        // The reports end on the same row.
        ASSERT_EQ(refilledReports.isEmpty(), appendedReports.isEmpty());
        // From 60 rows to 12 the last report is row 11, the end of the batch. From 60 to 0 it is
        // row 59, the last one deleted, because an empty batch reports nothing.
        if (!appendedReports.isEmpty()) EXPECT_EQ(Reports(refilledReports).back(), Reports(appendedReports).back());

        // The refilled list goes on as the other: a click selects and reports its row.
        if (c.after > 2) {
            // Row 2 is clicked, so cases that end with no row or one row are left out.
            refilledReports.clear();
            const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
            EXPECT_TRUE(list->IsRowSelected(2));
            ASSERT_FALSE(refilledReports.isEmpty());
            EXPECT_EQ(Reports(refilledReports).back(), 2);
        }
    }
}

TEST_F(SortListRows, TheHeaderDoesNotSortTheRows) {
    // Both columns are in descending order, so sorting by either one in ascending order would swap
    // the rows.
    list->AppendRow({"b", "2"});
    list->AppendRow({"a", "1"});
    const QHeaderView* header = list->horizontalHeader();
    for (int column = 0; column < 2; ++column) {
        // The middle of the section, away from its edges, where a press would start a resize and
        // not a click.
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }
    EXPECT_EQ(list->RowText(0, 1), "2");
    EXPECT_EQ(list->RowText(1, 1), "1");
    EXPECT_FALSE(header->sectionsClickable());
}

}  // namespace
}  // namespace vantrel::test
