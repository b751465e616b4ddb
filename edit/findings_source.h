// The check's findings as a source its listeners observe, as they observe the
// document: the Problems panel, the rings on the map and the status bar's
// pane each hear the same two notices from the checker, with no one between.
#pragma once

#include <algorithm>
#include <vector>

#include "model/check/finding.h"

namespace vantrel {

class FindingsObserver {
public:
    virtual ~FindingsObserver() = default;
    // `findings` belong to the network as it is now.
    virtual void FindingsChecked(const check::SharedFindings& findings) = 0;
    // The network changed since the findings last passed on.
    virtual void FindingsOutdated() {}
};

class FindingsSource {
public:
    // Observers hear in the order they were added; one outliving the
    // source's owner removes itself first.
    void AddObserver(FindingsObserver* observer) {
        if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
            observers_.push_back(observer);
        }
    }
    void RemoveObserver(FindingsObserver* observer) {
        observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
    }

protected:
    ~FindingsSource() = default;

    // Copies: an observer may stop observing while it is told.
    void NotifyChecked(const check::SharedFindings& findings) {
        const std::vector<FindingsObserver*> observers = observers_;
        for (FindingsObserver* observer : observers) observer->FindingsChecked(findings);
    }
    void NotifyOutdated() {
        const std::vector<FindingsObserver*> observers = observers_;
        for (FindingsObserver* observer : observers) observer->FindingsOutdated();
    }

private:
    std::vector<FindingsObserver*> observers_;
};

}  // namespace vantrel
