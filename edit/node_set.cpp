/*
 * Keeps node references in a sorted vector without duplicates, which the constructor establishes
 * and every change preserves. Lookups are binary searches, and whole sets are combined by linear
 * merges that depend on that order.
 */
#include "edit/node_set.h"

#include <algorithm>
#include <iterator>

namespace vantrel {

NodeSet::NodeSet(std::vector<NodeRef> refs) : refs_(std::move(refs)) {
    std::sort(refs_.begin(), refs_.end());
    refs_.erase(std::unique(refs_.begin(), refs_.end()), refs_.end());
}

bool NodeSet::Contains(NodeRef ref) const { return std::binary_search(refs_.begin(), refs_.end(), ref); }

int NodeSet::ObjectCount() const {
    int objects = 0;
    int last = -1;
    for (NodeRef ref : refs_) {
        // Counts changes of object along the sorted references, so it relies on one object's
        // references lying next to each other. Objects 2, 2, 5 give 2, and an empty set gives 0.
        if (NodeRefObject(ref) != last) ++objects;
        last = NodeRefObject(ref);
    }
    return objects;
}

void NodeSet::Insert(NodeRef ref) {
    const auto at = std::lower_bound(refs_.begin(), refs_.end(), ref);
    if (at == refs_.end() || *at != ref) refs_.insert(at, ref);
}

void NodeSet::Erase(NodeRef ref) {
    const auto at = std::lower_bound(refs_.begin(), refs_.end(), ref);
    if (at != refs_.end() && *at == ref) refs_.erase(at);
}

void NodeSet::Add(const NodeSet& other) {
    std::vector<NodeRef> both;
    both.reserve(refs_.size() + other.refs_.size());
    // Merges into a separate vector, so adding a set to itself is harmless.
    std::set_union(refs_.begin(), refs_.end(), other.refs_.begin(), other.refs_.end(), std::back_inserter(both));
    refs_ = std::move(both);
}

void NodeSet::Remove(const NodeSet& other) {
    std::vector<NodeRef> rest;
    rest.reserve(refs_.size());
    std::set_difference(refs_.begin(), refs_.end(), other.refs_.begin(), other.refs_.end(), std::back_inserter(rest));
    refs_ = std::move(rest);
}

}  // namespace vantrel
