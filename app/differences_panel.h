// The "Differences" dock window: what differs between the open network and
// a compared file, one row each as `vantrel-ipl diff` lists them (object,
// what changed, both values in the editor's and the file's units), under a
// legend of the map's colours. A double-click on a row asks to go to its
// place. While the network has changed since the rows were made, the panel
// says it is comparing and greys them.
#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>

#include "app/diff_comparer.h"

class QLabel;
class QTreeView;

namespace vantrel {

class DifferencesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kObject, kNode, kFileObject, kChange, kFileValue, kNetworkValue, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetComparison(SharedComparison comparison);
    const DiffRow* At(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    SharedComparison comparison_;
};

class DifferencesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit DifferencesPanel(QWidget* parent = nullptr);

    // `file` names the compared file in the title.
    void ShowComparison(const SharedComparison& comparison, const QString& file);
    void MarkOutdated();
    bool Outdated() const { return outdated_; }

    QTreeView* view() const { return view_; }
    const DifferencesModel& model() const { return model_; }
    QLabel* legend() const { return legend_; }

signals:
    // A row was double-clicked.
    void rowActivated(const vantrel::DiffRow& row);
    // Its close box: the overlay would be left without its legend.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DifferencesModel model_;
    QTreeView* view_;
    QLabel* legend_;
    QLabel* summary_;
    QString file_;
    bool outdated_ = false;
};

}  // namespace vantrel
