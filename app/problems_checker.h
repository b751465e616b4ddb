// Keeps the findings of the check up to date with the document: after each
// change of the network it checks again, at once for small networks and on
// a copy in the background for large ones, so a drag at capacity never
// waits. Findings of an older network are never passed on as current. Its
// listeners observe it as a FindingsSource.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <memory>

#include "edit/findings_source.h"
#include "edit/path_document.h"
#include "model/check/finding.h"
#include "model/check/network_check.h"

namespace vantrel {

class ProblemsChecker : public QObject, public DocumentObserver, public FindingsSource {
    Q_OBJECT
public:
    // Networks of up to this many objects are checked at once, in the change.
    static constexpr int kCheckAtOnceUpTo = 800;

    explicit ProblemsChecker(PathDocument& document, QObject* parent = nullptr);
    ~ProblemsChecker() override;

    // Whether the last findings passed on belong to the network as it is.
    bool Current() const { return checkedChange_ == changes_; }
    const check::Findings& Findings() const { return *findings_; }
    const check::SharedFindings& SharedFindings() const { return findings_; }
    // Checks now, on the calling thread, and passes the findings on.
    void CheckNow();
    // Before a read that may fill the table: the background check's copy is
    // made on the check's thread while the read goes on, so that the copy
    // after the read writes into pages the system has already given.
    void PrepareSnapshot();
    // The rules' bounds; a change checks again.
    void SetOptions(const check::CheckOptions& options);
    const check::CheckOptions& Options() const { return options_; }

protected:
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

private:
    // The findings are out of date: check now for a small network, else in
    // the background unless a check already runs.
    void CheckAgain();
    void Start();
    void Finished();

    PathDocument& document_;
    // One thread for every background check, kept: the memory a check frees
    // stays in that thread's heap for the next check, instead of each new
    // thread of a shared pool growing a heap of its own.
    QThreadPool pool_;
    QFutureWatcher<check::Findings> watcher_;
    // The copy a background check reads, written anew for each check (none
    // runs then) into the same pages.
    std::shared_ptr<PathNetwork> snapshot_;
    QFuture<std::shared_ptr<PathNetwork>> preparing_;  // the copy PrepareSnapshot makes
    std::uint64_t changes_ = 0;         // changes of the network heard
    std::uint64_t checkedChange_ = 0;   // the change the findings belong to
    std::uint64_t runningChange_ = 0;   // the change a background check is for
    bool running_ = false;
    check::CheckOptions options_;
    check::SharedFindings findings_ = std::make_shared<const check::Findings>();
};

}  // namespace vantrel
