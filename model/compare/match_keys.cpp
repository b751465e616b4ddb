/*
 * Turns objects and places into integer keys and keeps a sorted index from key to item. The place
 * and content hashes add up one hash per node, so slot order drops out, while the shape hash
 * chains the slots in turn, so there it counts. Slots that HoldsNode rejects enter none of them.
 * Seal sorts what Add collected and builds the lookup tables; only then can Range give the run of
 * positions that FirstOpen and Close work on.
 */
#include "model/compare/match_keys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "model/compare/node_values.h"

namespace vantrel::compare {

namespace {

constexpr int kSlots = PathObject::kNodeSlots;

// A coordinate in whole file units, clamped, NaN as 0: a key, never a value.
// Inline, and rounded without a branch: every matching takes it of every node.
inline std::int32_t FileUnits(double worldUnits) {
    const double units = worldUnits * 16.0;
    if (!(units == units)) return 0;
    constexpr double kEdge = 2.0e9;
    // The clamp keeps the cast within 32 bits even after the half is added. 1.03125 is 16.5 units
    // and gives 17; -1.03125 gives -17.
    const double clamped = std::clamp(units, -kEdge, kEdge);
    return static_cast<std::int32_t>(clamped + std::copysign(0.5, clamped));  // halves away from 0
}

// The whole value the file holds for an integer field, as a key.
std::uint32_t WholeKey(float value) {
    const double whole = std::trunc(static_cast<double>(value));
    if (!(whole == whole)) return 0;
    // Going through 64 bits lets a negative value wrap instead of being an undefined cast: -1.7
    // becomes -1, then 0xFFFFFFFF.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(whole, -2.0e9, 2.0e9)));
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

inline std::uint64_t PlaceHash(const PathNode& node) {
    return Mix(Mix(Mix(1, static_cast<std::uint32_t>(FileUnits(node.x))), static_cast<std::uint32_t>(FileUnits(node.y))),
               static_cast<std::uint32_t>(FileUnits(node.z)));
}

// -0 and 0 are one value.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value + 0.0f); }

}  // namespace

// Floor keeps cells equally wide across zero: -0.01 is -0.16 units, so cell -1, held as
// 0xFFFFFFFF. Adding 1 wraps to cell 0, so unsigned steps still reach the neighbours.
std::uint32_t CellOf(double worldUnits) {
    const double units = std::floor(worldUnits * 16.0);
    if (!(units == units)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(units, -2.0e9, 2.0e9)));
}

PlaceKey PlaceKeyOf(const PathObject& object) {
    PlaceKey key;
    key.type = object.type;
    std::uint64_t sum = 0;  // a sum, so the slots' order does not count
    for (const PathNode& node : object.nodes) {
        if (!HoldsNode(node)) continue;
        ++key.count;
        // Two nodes at one place both count in a sum; with xor they would cancel out.
        sum += PlaceHash(node);
    }
    key.hash = Mix(Mix(sum, static_cast<std::uint64_t>(key.count)), static_cast<std::uint64_t>(object.type) + 7);
    return key;
}

std::uint64_t ContentHash(const PathObject& object) {
    std::uint64_t sum = 0;
    for (int s = 0; s < kSlots; ++s) {
        const PathNode& node = object.nodes[s];
        if (!HoldsNode(node)) continue;
        const int target = LinkedSlot(object, s);
        // A link is hashed by its target's place, so renumbered slots give the same hash. Bit 32
        // is set for links only, which keeps them apart from a raw nextNode, whose bits fill just
        // the low 32.
        std::uint64_t hash = target < 0 ? Bits(node.nextNode) : 0x100000000ull | PlaceHash(object.nodes[target]);
        for (int f = 0; f < PathNode::kFieldCount; ++f) {
            if (f != kFieldNextNode) hash = (hash ^ Bits(node.field(f))) * 0x9E3779B97F4A7C15ull;
        }
        sum += Mix(hash, 1);
    }
    return Mix(sum, static_cast<std::uint64_t>(object.type) + 7);
}

std::uint64_t ShapeHash(const PathObject& object, int first) {
    std::uint64_t hash = Mix(0, static_cast<std::uint64_t>(object.type) + 7);
    const PathNode& origin = object.nodes[first];
    for (int s = 0; s < kSlots; ++s) {
        const PathNode& node = object.nodes[s];
        if (!HoldsNode(node)) continue;
        hash = Mix(hash, static_cast<std::uint64_t>(s));
        hash = Mix(hash, static_cast<std::uint32_t>(WholeKey(node.kind)));
        hash = Mix(hash, static_cast<std::uint32_t>(LinkedSlot(object, s)));
        // Subtracted first, then rounded: offsets of 0.4 and 1.6 units always give 1, wherever the
        // object stands, while rounding each place first could give 2 or 1.
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.x) - origin.x)));
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.y) - origin.y)));
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.z) - origin.z)));
    }
    return hash;
}

void OpenIndex::Seal(std::size_t items) {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.item < y.item;
    });
    // One extra entry past the end points to itself, so closing the last position still leads
    // somewhere and FirstOpen stops there.
    next_.resize(entries_.size() + 1);
    std::iota(next_.begin(), next_.end(), std::size_t{0});
    positionOf_.assign(items, SIZE_MAX);
    for (std::size_t p = 0; p < entries_.size(); ++p) positionOf_[entries_[p].item] = p;
    // A power of two, as SlotOf masks with size - 1, and never more than half full, so probing
    // meets an empty slot: 5 entries make 16 slots. SIZE_MAX as position marks an empty slot,
    // since any key, 0 included, can be real.
    firstOf_.assign(std::bit_ceil(2 * entries_.size() + 2), {0, SIZE_MAX});
    for (std::size_t p = 0; p < entries_.size(); ++p) {
        if (p == 0 || entries_[p - 1].key != entries_[p].key) firstOf_[SlotOf(entries_[p].key)] = {entries_[p].key, p};
    }
}

// Gives the key's own slot or the empty one where it belongs, so Seal inserts and Range looks up
// by the same walk.
std::size_t OpenIndex::SlotOf(std::uint64_t key) const {
    const std::size_t mask = firstOf_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(Mix(key, 3)) & mask;
    while (firstOf_[slot].second != SIZE_MAX && firstOf_[slot].first != key) slot = (slot + 1) & mask;
    return slot;
}

// With sorted keys 3, 3, 8, key 3 gives {0, 2}, key 8 gives {2, 3} and the absent key 5 gives the
// empty range {3, 3}.
std::pair<std::size_t, std::size_t> OpenIndex::Range(std::uint64_t key) const {
    const std::size_t first = firstOf_[SlotOf(key)].second;
    if (first == SIZE_MAX) return {entries_.size(), entries_.size()};
    std::size_t last = first + 1;
    // Long runs are rare and bounded by the tries that walk them anyway; a
    // search finds their end.
    if (last < entries_.size() && entries_[last].key == key) {
        last = static_cast<std::size_t>(
            std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(last), entries_.end(), key,
                             [](std::uint64_t k, const Entry& entry) { return k < entry.key; }) -
            entries_.begin());
    }
    return {first, last};
}

}  // namespace vantrel::compare
