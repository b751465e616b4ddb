#include "app/problems_checker.h"

#include <QtConcurrent/QtConcurrent>

#include <memory>

#include "model/check/network_check.h"

namespace vantrel {

ProblemsChecker::ProblemsChecker(PathDocument& document, QObject* parent) : QObject(parent), document_(document) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
    connect(&watcher_, &QFutureWatcher<check::Findings>::finished, this, &ProblemsChecker::Finished);
    document_.AddObserver(this);
}

ProblemsChecker::~ProblemsChecker() {
    document_.RemoveObserver(this);
    // Only a running check's future is still valid: a finished one's result was taken.
    if (running_) watcher_.waitForFinished();
}

void ProblemsChecker::DocumentChanged(const PathDocument&, const DocumentChange& change) {
    if (!change.TouchesObjects() && !change.count && !change.types) return;  // a selection alone
    CheckAgain();
}

void ProblemsChecker::CheckAgain() {
    ++changes_;
    NotifyOutdated();
    if (document_.Network().objectCount <= kCheckAtOnceUpTo) {
        CheckNow();
    } else if (!running_) {
        Start();
    }
    // A check already running is for an older network: Finished starts the next.
}

void ProblemsChecker::CheckNow() {
    findings_ = std::make_shared<const check::Findings>(check::CheckNetwork(document_.Network(), options_));
    checkedChange_ = changes_;
    NotifyChecked(findings_);
}

void ProblemsChecker::PrepareSnapshot() {
    if (snapshot_ || preparing_.isValid()) return;
    preparing_ = QtConcurrent::run(&pool_, [] { return std::make_shared<PathNetwork>(); });
}

void ProblemsChecker::SetOptions(const check::CheckOptions& options) {
    if (options.jointHeightBound == options_.jointHeightBound) return;
    options_ = options;
    CheckAgain();
}

void ProblemsChecker::Start() {
    running_ = true;
    runningChange_ = changes_;
    // A copy: the document goes on changing while the check runs.
    if (!snapshot_ && preparing_.isValid()) {
        snapshot_ = preparing_.result();
        preparing_ = {};
    }
    // Made as a copy the first time when none was prepared: zeroed here
    // first, its pages would be written twice on this thread.
    if (snapshot_) {
        *snapshot_ = document_.Network();
    } else {
        snapshot_ = std::make_shared<PathNetwork>(document_.Network());
    }
    watcher_.setFuture(
        QtConcurrent::run(&pool_, [copy = snapshot_, options = options_] { return check::CheckNetwork(*copy, options); }));
}

void ProblemsChecker::Finished() {
    running_ = false;
    if (runningChange_ != changes_) {
        Start();  // outdated on arrival: check the network as it is now
        return;
    }
    // Taken out of the future, not copied: the future would keep a copy of
    // every finding until the next check.
    QFuture<check::Findings> future = watcher_.future();
    findings_ = std::make_shared<const check::Findings>(future.takeResult());
    checkedChange_ = runningChange_;
    NotifyChecked(findings_);
}

}  // namespace vantrel
