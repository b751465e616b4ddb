#include "app/diff_comparer.h"

#include <QtConcurrent/QtConcurrent>

#include <utility>

namespace vantrel {

namespace {

// A comparison at capacity is some 30,000 blocks of memory (rows and their
// texts, the overlay's arrays): freeing them takes the GUI thread
// milliseconds, so the last hold of one it no longer shows goes to a
// worker. Whoever still holds it frees it where they let it go.
void ReleaseElsewhere(SharedComparison comparison) {
    if (!comparison) return;
    QThreadPool::globalInstance()->start([comparison = std::move(comparison)]() mutable { comparison.reset(); });
}

}  // namespace

SharedComparison Compare(std::shared_ptr<const PathNetwork> file, std::shared_ptr<const PathNetwork> open) {
    auto c = std::make_shared<Comparison>();
    c->file = std::move(file);
    c->open = std::move(open);
    c->diff = compare::DiffNetworks(*c->file, *c->open);
    c->rows = DiffRows(c->diff, *c->file, *c->open);
    c->overlay = std::make_shared<const DiffOverlay>(BuildDiffOverlay(c->diff, *c->file, *c->open));
    return c;
}

DiffComparer::DiffComparer(PathDocument& document, QObject* parent) : QObject(parent), document_(document) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
    connect(&watcher_, &QFutureWatcher<SharedComparison>::finished, this, &DiffComparer::Finished);
    document_.AddObserver(this);
}

DiffComparer::~DiffComparer() {
    document_.RemoveObserver(this);
    watcher_.waitForFinished();
}

void DiffComparer::CompareWith(std::shared_ptr<const PathNetwork> file) {
    file_ = std::move(file);
    if (!file_) {
        ++changes_;  // a comparison still running is dropped on arrival
        ReleaseElsewhere(std::move(last_));
        return;
    }
    CompareAgain();
}

void DiffComparer::DocumentChanged(const PathDocument&, const DocumentChange& change) {
    if (!file_) return;
    if (!change.TouchesObjects() && !change.count && !change.types) return;  // a selection alone
    CompareAgain();
}

void DiffComparer::CompareAgain() {
    ++changes_;
    emit outdated();
    if (document_.Network().objectCount <= kCompareAtOnceUpTo) {
        last_ = Compare(file_, std::make_shared<const PathNetwork>(document_.Network()));
        comparedChange_ = changes_;
        emit compared(last_);
    } else if (!running_) {
        Start();
    }
    // A comparison already running is for an older network: Finished starts the next.
}

void DiffComparer::Start() {
    running_ = true;
    runningChange_ = changes_;
    // A copy of its own: the comparison that results keeps it for the dock's rows.
    auto copy = std::make_shared<const PathNetwork>(document_.Network());
    watcher_.setFuture(QtConcurrent::run(&pool_, [file = file_, copy] { return Compare(file, copy); }));
}

void DiffComparer::Finished() {
    running_ = false;
    // Taken from the future, whose hold goes with the next one.
    SharedComparison result = watcher_.result();
    if (!file_ || runningChange_ != changes_) {
        // Outdated on arrival: compare the network as it is now.
        if (file_) Start();
        ReleaseElsewhere(std::move(result));
        return;
    }
    SharedComparison shown = std::exchange(last_, std::move(result));
    comparedChange_ = runningChange_;
    emit compared(last_);
    // The dock and the view hold the new one now.
    ReleaseElsewhere(std::move(shown));
}

}  // namespace vantrel
