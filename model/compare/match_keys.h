// Keys the matching looks objects up by: hashes of where their nodes stand,
// of their shape and of all they hold, and the one-unit cells of places.
// A key only finds candidates; every candidate is confirmed by its nodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/path_network.h"

namespace vantrel::compare {

// The one-file-unit cell a coordinate lies in: two places within a unit lie
// in the same cell or in neighbours.
std::uint32_t CellOf(double worldUnits);
inline std::uint64_t CellKey(double x, double y) {
    return (static_cast<std::uint64_t>(CellOf(x)) << 32) | CellOf(y);
}

// An object's type and the places of its nodes in file units, in any slot
// order: objects whose nodes stand at the same places share it.
struct PlaceKey {
    std::uint64_t hash = 0;
    int count = 0;
    ObjectType type = ObjectType::Ped;

    bool operator==(const PlaceKey& other) const = default;
};
PlaceKey PlaceKeyOf(const PathObject& object);

// The place key and every value, links by the place of the node they name,
// in any slot order, bit for bit: equal objects share it.
std::uint64_t ContentHash(const PathObject& object);

// Kind, link and place of each node relative to the node in slot `first`,
// in slot order: the same for a road and a copy of it moved elsewhere.
std::uint64_t ShapeHash(const PathObject& object, int first);

// Candidates by a key, each taken at most once: the first still open of a
// key is found without walking the taken ones, so that many equal objects
// stay cheap.
class OpenIndex {
public:
    void Add(std::uint64_t key, std::size_t item) { entries_.push_back({key, item}); }
    // Call once every item is added; items are below `items`.
    void Seal(std::size_t items);
    // Where the key's items stand: positions [first, last).
    std::pair<std::size_t, std::size_t> Range(std::uint64_t key) const;
    // The first open position at or after `position`; `last` when none is before it.
    std::size_t FirstOpen(std::size_t position, std::size_t last) {
        while (next_[position] != position) {
            next_[position] = next_[next_[position]];
            position = next_[position];
        }
        return std::min(position, last);
    }
    std::size_t Item(std::size_t position) const { return entries_[position].item; }
    // Whether another item has the item's key.
    bool Shared(std::size_t item) const {
        const std::size_t p = positionOf_[item];
        return (p > 0 && entries_[p - 1].key == entries_[p].key) ||
               (p + 1 < entries_.size() && entries_[p + 1].key == entries_[p].key);
    }
    void Close(std::size_t item) {
        if (item < positionOf_.size() && positionOf_[item] != SIZE_MAX) next_[positionOf_[item]] = positionOf_[item] + 1;
    }

private:
    struct Entry {
        std::uint64_t key;
        std::size_t item;
    };
    std::vector<Entry> entries_;
    std::vector<std::size_t> next_;
    std::vector<std::size_t> positionOf_;
    // Each key's first position, by open addressing: a key's slot is found
    // in a step or two, where a search of the sorted entries takes a dozen.
    std::vector<std::pair<std::uint64_t, std::size_t>> firstOf_;
    std::size_t SlotOf(std::uint64_t key) const;
};

}  // namespace vantrel::compare
