/*
 * Serves a shared, read-only list of findings as a flat table, one finding a row in the list's own
 * order. A new list goes in as a whole within a model reset, which makes attached views and
 * proxies drop their old indexes and read again. Cells are chosen by column first and role second,
 * and each column answers both the display role and the sort role.
 */
#include "app/problems_model.h"

#include <QApplication>
#include <QStyle>

namespace vantrel {

void ProblemsModel::SetFindings(check::SharedFindings findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

// Gives null for a row out of range, including the -1 of an invalid index. The pointer is good
// only while the list is held; SetFindings may free it.
const check::Finding* ProblemsModel::At(int row) const {
    return row >= 0 && row < static_cast<int>(findings_->size()) ? &(*findings_)[row] : nullptr;
}

int ProblemsModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, and a tree view asks for them, so a valid parent must give 0.
    return parent.isValid() ? 0 : static_cast<int>(findings_->size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ProblemsModel::data(const QModelIndex& index, int role) const {
    const check::Finding* f = At(index.row());
    if (!f) return {};
    const bool error = f->severity == check::Severity::Error;
    switch (index.column()) {
        case kSeverity:
            if (role == Qt::DecorationRole) {
                return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxWarning);
            }
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return error ? "error" : "warning";
            if (role == kSortRole) return static_cast<int>(f->severity);
            break;
        case kObject:
            if (role == Qt::DisplayRole) return f->object == check::kNoObject ? QString() : QString::number(f->object);
            // Stays a number, so 9 sorts before 10; rows shown blank still sort by their kNoObject
            // value and stay together.
            if (role == kSortRole) return f->object;
            break;
        case kNode:
            if (role == Qt::DisplayRole) return f->node == check::kNoNode ? QString() : QString::number(f->node);
            if (role == kSortRole) return f->node;
            break;
        case kCode:
            if (role == Qt::DisplayRole || role == kSortRole) return QString::fromStdString(f->code);
            break;
        case kMessage:
            if (role == Qt::DisplayRole || role == kSortRole || role == Qt::ToolTipRole) {
                return QString::fromStdString(f->message);
            }
            break;
        default:
            break;
    }
    return {};
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[kColumnCount] = {"", "Object", "Node", "Code", "Message"};
    return section >= 0 && section < kColumnCount ? QString(kTitles[section]) : QVariant();
}

}  // namespace vantrel
