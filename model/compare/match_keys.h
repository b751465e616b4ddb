// Keys the matching looks objects up by: hashes of where their nodes stand,
// of their shape and of all they hold, and the one-unit cells of places.
// A key only finds candidates; every candidate is confirmed by its nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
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

// A list of candidates taken one by one, in which the first one still open
// at or after a position is found without walking the taken ones, so that
// many equal objects stay cheap.
class OpenList {
public:
    std::vector<std::size_t> items;

    void Seal() {
        next_.resize(items.size() + 1);
        std::iota(next_.begin(), next_.end(), std::size_t{0});
    }
    // items.size() when none is open.
    std::size_t FirstOpen(std::size_t position) {
        while (next_[position] != position) {
            next_[position] = next_[next_[position]];
            position = next_[position];
        }
        return position;
    }
    void Close(std::size_t position) { next_[position] = position + 1; }

private:
    std::vector<std::size_t> next_;
};

}  // namespace vantrel::compare
