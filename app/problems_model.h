// The findings of the check as a table for the Problems panel: severity,
// object, node, code and message, sortable by any column.
#pragma once

#include <QAbstractTableModel>

#include "model/check/finding.h"

namespace vantrel {

class ProblemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kSeverity, kObject, kNode, kCode, kMessage, kColumnCount };
    // What sorting compares: the severity's rank and the numbers as numbers.
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void SetFindings(check::SharedFindings findings);
    const check::Findings& Findings() const { return *findings_; }
    const check::Finding* At(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    check::SharedFindings findings_ = std::make_shared<const check::Findings>();
};

}  // namespace vantrel
