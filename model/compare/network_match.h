// Which object of one network is which object of another, found by what the
// objects hold rather than by their numbers: first objects whose nodes stand
// at the same places, then the rest by the most nodes they share, then
// roads moved whole. Within a pair, which node is which, by place and then by
// the links around the nodes that moved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/compare/match_keys.h"
#include "model/path_network.h"

namespace vantrel::compare {

struct ObjectPair {
    int a = 0;  // object numbers
    int b = 0;
    std::array<std::int8_t, PathObject::kNodeSlots> bSlotOf;  // by slot of a; -1: no counterpart
    std::array<std::int8_t, PathObject::kNodeSlots> aSlotOf;  // by slot of b
    bool same = false;  // known to hold the same (false: not looked at, or not)
};

struct NetworkMatch {
    std::vector<ObjectPair> pairs;  // in the order of a's objects
    std::vector<int> onlyA;         // ascending
    std::vector<int> onlyB;
};

enum class MatchStages {
    SamePlaces,  // only objects of one type whose nodes all stand at the same places
    All,         // then by shared nodes, then roads moved whole
};

// Roads moved whole are matched within this distance (world units); beyond
// it they are a road removed and another added.
inline constexpr double kMoveReach = 64.0;

// The objects Export writes (every one but the None ones), in order.
std::vector<int> WrittenObjects(const PathNetwork& net);

NetworkMatch MatchObjects(const PathNetwork& a, const std::vector<int>& aObjects,
                          const PathNetwork& b, const std::vector<int>& bObjects, MatchStages stages);
NetworkMatch MatchNetworks(const PathNetwork& a, const PathNetwork& b);

// Each written object's place key, by object number: made once for a
// network matched against two others.
std::vector<PlaceKey> PlaceKeys(const PathNetwork& net);
// MatchNetworks with both networks' keys made beforehand.
NetworkMatch MatchNetworks(const PathNetwork& a, const std::vector<PlaceKey>& aKeys, const PathNetwork& b,
                           const std::vector<PlaceKey>& bKeys);

// Pairs the nodes of two objects; (dx, dy, dz) is how far b stands from a.
ObjectPair MatchNodes(const PathObject& a, const PathObject& b, double dx = 0, double dy = 0,
                      double dz = 0);

// Node ia of a links to the counterpart of what node ib of b links to
// (compared by written value where either names no node).
bool SameLink(const PathObject& a, int ia, const PathObject& b, int ib, const ObjectPair& pair);
bool SameNode(const PathObject& a, int ia, const PathObject& b, int ib, const ObjectPair& pair);
// Every node of either object has its counterpart.
bool AllPaired(const PathObject& a, const PathObject& b, const ObjectPair& pair);
// Same type, every node paired, every node the same.
bool SameObject(const PathObject& a, const PathObject& b, const ObjectPair& pair);

}  // namespace vantrel::compare
