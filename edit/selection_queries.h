// What the set of selected nodes is made of and what it tells: the nodes a
// box or Select All takes, the objects joined to it, the status line, the
// values its nodes share for the node edit box, and the checks a bulk write
// or a paste makes before it changes anything. Window-free.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "edit/display_switches.h"
#include "edit/node_set.h"
#include "model/path_network.h"

namespace vantrel {

// The live nodes (those before an object's first empty slot) of the shown
// objects 1..objectCount that lie inside the box, edges included; the
// corners may come in any order.
NodeSet NodesInBox(const PathNetwork& net, const DisplaySwitches& switches, float x1, float y1, float x2, float y2);
// Every live node of the shown objects.
NodeSet ShownNodes(const PathNetwork& net, const DisplaySwitches& switches);
// Every live node of the objects that hold a node of `seeds` and of every
// object joined to them, joint by joint, as the game joins objects.
NodeSet ConnectedNodes(const PathNetwork& net, const NodeSet& seeds);
// Every live node of the given objects.
NodeSet NodesOfObjects(const PathNetwork& net, const std::vector<int>& objects);
// The objects that hold a node of the set, ascending.
std::vector<int> ObjectsOf(const NodeSet& set);

// "12 nodes in 3 objects, 412.5 units of path": the length is that of the
// links whose two nodes are both in the set. Empty for an empty set.
std::string SelectionText(const PathNetwork& net, const NodeSet& set);

// Each field's value where every node of the set holds the same one, none
// where they differ ("mixed").
using SharedFields = std::array<std::optional<float>, PathNode::kFieldCount>;
SharedFields SharedValues(const PathNetwork& net, const NodeSet& set);

// Fields a bulk write gives every node of the set; the others stay.
struct FieldWrite {
    std::array<bool, PathNode::kFieldCount> write{};
    PathNode values;
    bool Any() const;
};

// What the check would say of a node holding the written values: one line
// per range the game keeps that a value passes (lanes, speed, median, spawn
// rate). Empty when every written value is within its range.
std::vector<std::string> RangeProblems(const FieldWrite& write);

// 4999 as "4,999", the same in every locale.
std::string Grouped(long long value);

// A table that adding objects would take past its limit: the network's own
// table of PathNetwork::kCapacity objects, or one of the game's that the
// check knows.
struct TableOverflow {
    std::string table;  // "objects", "ped objects", "inner nodes", ...
    long long would = 0;
    long long limit = 0;
    bool gameTable = false;  // the game's limit, not the network's own
    long long Excess() const { return would - limit; }
    // "the network would hold 5,010 objects, 11 more than its 4,999"
    std::string Text() const;
};

// The first table that adding `objects` would overflow; none when they fit.
std::optional<TableOverflow> PasteOverflow(const PathNetwork& net, const std::vector<PathObject>& objects);
// Why objects cannot be added (PasteOverflow's text). Empty when they fit.
std::string PasteRefusal(const PathNetwork& net, const std::vector<PathObject>& objects);

}  // namespace vantrel
