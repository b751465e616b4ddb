// File > Compare With File... and what it shows: the file is read by the
// Load rules, the differences between it and the open network are drawn on
// the map and listed in the Differences dock, and both follow the user's
// edits until View > Hide Differences, Esc over the view or the dock's close
// box ends them.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

#include "app/diff_comparer.h"

class QAction;
class QMainWindow;
class QMenu;

namespace vantrel {

class DifferencesPanel;
class EditorWorkspace;
class PathView;

class CompareSession : public QObject {
    Q_OBJECT
public:
    // Made a child of the view, so that it goes, and stops observing the
    // document, before the document does.
    CompareSession(QMainWindow& window, EditorWorkspace& workspace, PathView& view);

    // Asks for a file, then compares with it.
    void OnCompareWithFile();
    // False, with a message, when the file cannot be read.
    bool CompareWithFile(const std::string& path);
    // Compares with a network that no file holds (OURS before a merge),
    // named `name` in the dock.
    void CompareWithNetwork(std::shared_ptr<const PathNetwork> network, const QString& name);
    // Ends the comparison: no overlay, no dock.
    void Hide();
    bool Comparing() const { return comparer_.Comparing(); }

    DifferencesPanel* panel() const { return panel_; }
    DiffComparer& comparer() { return comparer_; }
    QAction* hideItem() const { return hideItem_; }

    // The menus' items, one each.
    void AddFileItem(QMenu& file);
    void AddViewItem(QMenu& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const SharedComparison& comparison);
    void GoTo(const DiffRow& row);

    QMainWindow& window_;
    EditorWorkspace& workspace_;
    PathView& view_;
    DiffComparer comparer_;
    DifferencesPanel* panel_;
    QAction* hideItem_ = nullptr;
    QString fileName_;
};

}  // namespace vantrel
