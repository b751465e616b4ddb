#include "app/diff_comparer.h"

#include <QtConcurrent/QtConcurrent>

namespace vantrel {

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
        last_.reset();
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
    if (!file_) return;
    if (runningChange_ != changes_) {
        Start();  // outdated on arrival: compare the network as it is now
        return;
    }
    last_ = watcher_.result();
    comparedChange_ = runningChange_;
    emit compared(last_);
}

}  // namespace vantrel
