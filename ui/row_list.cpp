#include "ui/row_list.h"

#include <QHeaderView>
#include <utility>

#include "ui/dialog_numbers.h"

namespace vantrel {
namespace {

// A plain counter, so records must be created and destroyed on one thread.
int liveRecords = 0;

}  // namespace

RowRecord::RowRecord(std::vector<QString> copies) : texts(std::move(copies)) { ++liveRecords; }
RowRecord::~RowRecord() { --liveRecords; }
int RowRecord::LiveCount() { return liveRecords; }

RowList::RowList(QWidget* parent) : ReportListView(parent) {
    // Rows keep the order they were added in: the header never sorts.
    horizontalHeader()->setSectionsClickable(false);
    setSortingEnabled(false);
}

// The base part still holds the rows at this point, so the records can still be reached.
RowList::~RowList() { ReleaseRecords(); }

// For "Id,40;Name,120" the first pass takes "Id" and "40" and goes on at 6; the second finds no
// semicolon and reads "120" up to the end. Text without a comma ends the loop and still gives
// true.
bool RowList::DefineColumns(const QString& heading) {
    const qsizetype length = heading.size();
    qsizetype p = 0;
    while (p < length) {
        const qsizetype comma = heading.indexOf(QLatin1Char(','), p);
        if (comma < 0) break;
        const QString name = heading.mid(p, comma - p);
        p = comma + 1;
        qsizetype semicolon = heading.indexOf(QLatin1Char(';'), p);
        if (semicolon < 0) semicolon = length;
        const int width = LeadingInt(heading.mid(p, semicolon - p).toStdString());
        p = semicolon + 1;
        const int index = columnCount;
        ++columnCount;
        if (!InsertColumn(index, name, width)) return false;
    }
    return true;
}

std::vector<QString> RowList::Copies(const QStringList& texts) const {
    std::vector<QString> copies;
    copies.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        copies.push_back(column < texts.size() ? texts[column] : QString());
    }
    return copies;
}

int RowList::AppendRow(const QStringList& texts) {
    std::vector<QString> copies = Copies(texts);
    // One insertion carries every column's text: a row costs no more than that.
    const int row = InsertRowTexts(RowCount(), copies);
    // A list without columns holds no data word: the row gets no record.
    if (row < 0 || ColumnCount() == 0) return row;
    SetRowData(row, reinterpret_cast<quintptr>(new RowRecord(std::move(copies))));
    return row;
}

int RowList::AppendRows(std::vector<NewRow> rows) {
    const int first = RowCount();
    const int count = static_cast<int>(rows.size());
    std::vector<RowContent> contents;
    contents.reserve(rows.size());
    const bool recorded = ColumnCount() > 0;
    for (NewRow& row : rows) {
        row.texts.resize(static_cast<std::size_t>(columnCount));
        auto* record = recorded ? new RowRecord(row.texts) : nullptr;
        contents.push_back({std::move(row.texts), row.icon, reinterpret_cast<quintptr>(record)});
    }
    InsertRows(first, std::move(contents));
    // One report for the batch, of its last row: the one that appending row
    // by row reports last, so that whoever follows the reports ends on it.
    if (count > 0 && first + count - 1 < RowCount()) emit rowChanged(first + count - 1);
    return first;
}

void RowList::DeleteAllItems() {
    // Must come first: removing the rows drops the data words and with them the way to the
    // records.
    ReleaseRecords();
    RemoveAllRows();
}

void RowList::RefillRows(int count, const RowTexts& write) {
    if (count <= 0) {
        DeleteAllItems();
        return;
    }
    // The rows past the new end go with their records, unreported.
    for (int row = count; row < RowCount(); ++row) delete Record(row);
    const bool recorded = ColumnCount() > 0;
    RewriteRows(count, [&](int row, RowContent& content) {
        write(row, content.texts, content.icon);
        content.texts.resize(static_cast<std::size_t>(columnCount));
        if (auto* record = reinterpret_cast<RowRecord*>(content.data)) {
            record->texts = content.texts;
        } else if (recorded) {
            content.data = reinterpret_cast<quintptr>(new RowRecord(content.texts));
        }
    });
    emit rowChanged(count - 1);
}

const RowRecord* RowList::Record(int row) const { return reinterpret_cast<const RowRecord*>(RowData(row)); }

// Treats every non-zero data word as a RowRecord it owns, so nothing else may be stored there.
// Zeroing the word keeps a second call from deleting the record again.
void RowList::ReleaseRecords() {
    for (int row = 0; row < RowCount(); ++row) {
        if (const RowRecord* record = Record(row)) {
            delete record;
            SetRowData(row, 0);
        }
    }
}

}  // namespace vantrel
