// Keeps the differences between a file and the open network up to date as
// the user edits: after each change of the network it compares again, at
// once for small networks and on a copy in the background for large ones, as
// the check does. Differences of an older network are never passed on.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/diff_rows.h"
#include "edit/path_document.h"
#include "model/compare/network_diff.h"
#include "view/diff_overlay.h"

namespace vantrel {

// One comparison: the network as compared, the differences, the dock's rows
// and what the map draws of them.
struct Comparison {
    std::shared_ptr<const PathNetwork> file;
    std::shared_ptr<const PathNetwork> open;
    compare::NetworkDiff diff;
    std::vector<DiffRow> rows;
    std::shared_ptr<const DiffOverlay> overlay;
};
using SharedComparison = std::shared_ptr<const Comparison>;

class DiffComparer : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    // Networks of up to this many objects are compared at once, in the
    // change: about half a millisecond, where the comparison at capacity
    // takes some 25.
    static constexpr int kCompareAtOnceUpTo = 100;

    explicit DiffComparer(PathDocument& document, QObject* parent = nullptr);
    ~DiffComparer() override;

    // Compares the network with `file` from now on; null: no longer.
    void CompareWith(std::shared_ptr<const PathNetwork> file);
    bool Comparing() const { return file_ != nullptr; }
    bool Current() const { return comparedChange_ == changes_; }
    const SharedComparison& Last() const { return last_; }

signals:
    void compared(const vantrel::SharedComparison& comparison);
    void outdated();

protected:
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

private:
    void CompareAgain();
    void Start();
    void Finished();

    PathDocument& document_;
    QThreadPool pool_;
    QFutureWatcher<SharedComparison> watcher_;
    std::shared_ptr<const PathNetwork> file_;
    std::uint64_t changes_ = 0;
    std::uint64_t comparedChange_ = 0;
    std::uint64_t runningChange_ = 0;
    bool running_ = false;
    SharedComparison last_;
};

// Compares on the calling thread.
SharedComparison Compare(std::shared_ptr<const PathNetwork> file, std::shared_ptr<const PathNetwork> open);

}  // namespace vantrel
