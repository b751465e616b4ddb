// The object list's control: a report list whose columns come from one
// heading text, whose rows are appended with one text per column, and which
// keeps its own copy of every appended row's texts in a record attached to
// the row. Rows stay in the order they were added.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "ui/report_list_view.h"

namespace vantrel {

// The copies of one appended row's texts, one per column.
struct RowRecord {
    std::vector<QString> texts;

    explicit RowRecord(std::vector<QString> copies);
    ~RowRecord();
    RowRecord(const RowRecord&) = delete;
    RowRecord& operator=(const RowRecord&) = delete;

    // Records alive in the process, so that a release can be checked.
    static int LiveCount();
};

class RowList : public ReportListView {
    Q_OBJECT
public:
    explicit RowList(QWidget* parent = nullptr);
    ~RowList() override;

    // Appends the columns "name,width;name,width..." defines; false as soon as
    // the list refuses a column (the refused one is counted all the same).
    bool DefineColumns(const QString& heading);
    // Appends a row with one text per column; returns its index. The record's
    // attachment is reported as a change of the row.
    int AppendRow(const QStringList& texts);
    // A row of AppendRows: its texts, one per column (missing ones empty,
    // extra ones dropped), and its icon.
    struct NewRow {
        std::vector<QString> texts;
        int icon = -1;
    };
    // Appends the rows at once, each as AppendRow would and with its icon;
    // returns the first one's index. The attachments are reported once,
    // as a change of the last row, when every row is in the list.
    int AppendRows(std::vector<NewRow> rows);
    // Releases every row's record (each reported as a change of its row),
    // then removes the rows.
    void DeleteAllItems();
    // Writes a row's texts (the row's own as they stand, empty for a new row)
    // and its icon.
    using RowTexts = std::function<void(int row, std::vector<QString>& texts, int& icon)>;
    // Leaves the list as DeleteAllItems and then AppendRows of `count` rows
    // would, the rows as `write` gives them: every row with its record, none
    // selected or focused, and the last row reported (where the reports of
    // those two end). The rows and records already there are written over,
    // not made again. A count of 0 is DeleteAllItems.
    void RefillRows(int count, const RowTexts& write);
    const RowRecord* Record(int row) const;

    int columnCount = 0;  // columns DefineColumns has asked for

private:
    // One text per column, the missing ones empty.
    std::vector<QString> Copies(const QStringList& texts) const;
    void ReleaseRecords();
};

}  // namespace vantrel
