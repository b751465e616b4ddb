// A set of nodes across objects, beside the current node: the box, Select
// All and Select Connected fill it, and the bulk edits work on it. Kept
// sorted by NodeRef, so an object's nodes stand together and the set
// compares and iterates in one order everywhere.
#pragma once

#include <cstddef>
#include <vector>

#include "model/path_network.h"

namespace vantrel {

class NodeSet {
public:
    NodeSet() = default;
    // Any order, duplicates allowed.
    explicit NodeSet(std::vector<NodeRef> refs);

    bool Empty() const { return refs_.empty(); }
    std::size_t Size() const { return refs_.size(); }
    bool Contains(NodeRef ref) const;
    const std::vector<NodeRef>& Refs() const { return refs_; }
    // How many objects hold a node of the set.
    int ObjectCount() const;

    void Insert(NodeRef ref);
    void Erase(NodeRef ref);
    // Adds every node of `other`; removes every node of `other`.
    void Add(const NodeSet& other);
    void Remove(const NodeSet& other);
    void Clear() { refs_.clear(); }
    // Keeps the nodes `keep` says yes to.
    template <class Keep>
    void Filter(Keep keep) {
        std::erase_if(refs_, [&](NodeRef ref) { return !keep(ref); });
    }

    friend bool operator==(const NodeSet&, const NodeSet&) = default;

private:
    std::vector<NodeRef> refs_;
};

}  // namespace vantrel
