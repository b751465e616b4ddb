// What the rules look at. Only objects the file carries count: None objects
// are never written, so they are skipped. Within an object only the nodes
// before its first empty slot are live: the game, the view and picking all
// stop there.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "model/check/finding.h"
#include "model/check/network_check.h"
#include "model/path_network.h"

namespace vantrel::check {

// The game joins car and boat paths into one graph and keeps peds apart.
enum class Graph { Vehicle, Ped };
Graph GraphOf(ObjectType type);

class JointIndex;
class TrafficGraph;
struct GameJoint;
struct NearEnds;

class CheckContext {
public:
    explicit CheckContext(const PathNetwork& net, const CheckOptions& options = {});
    ~CheckContext();
    CheckContext(const CheckContext&) = delete;
    CheckContext& operator=(const CheckContext&) = delete;

    const PathNetwork& net() const { return net_; }
    const CheckOptions& options() const { return options_; }
    // Numbers of the objects that are written, in order.
    const std::vector<int>& objects() const { return objects_; }
    // Slots before the first empty one.
    int LiveCount(int object) const { return liveCount_[object]; }
    const PathNode& Node(int object, int node) const { return net_.objects[object].nodes[node]; }
    ObjectType Type(int object) const { return net_.objects[object].type; }
    // End nodes by position, built on first use and shared by the joint rules.
    const JointIndex& Joints() const;
    // What joint-near names, the joints the game makes and the graph they
    // give (game_joints.h, traffic_graph.h): each built on first use.
    const std::vector<NearEnds>& NearPairs() const;
    const std::vector<GameJoint>& GameJoints() const;
    const TrafficGraph& Traffic() const;

private:
    const PathNetwork& net_;
    CheckOptions options_;
    std::vector<int> objects_;
    std::vector<int> liveCount_;
    mutable std::unique_ptr<JointIndex> joints_;
    mutable std::unique_ptr<std::vector<NearEnds>> nearPairs_;
    mutable std::unique_ptr<std::vector<GameJoint>> gameJoints_;
    mutable std::unique_ptr<TrafficGraph> traffic_;
};

// The value an integer field takes once Export has truncated it toward zero
// (kept as a double, so that no value can overflow).
// Inline: every rule asks them of every node.
inline double Written(float value) { return std::trunc(static_cast<double>(value)); }
inline bool IsEndKind(float kind) { return Written(kind) == 1.0; }    // written as 1
inline bool IsInnerKind(float kind) { return Written(kind) == 2.0; }  // written as 2

// Shortest text that reads back as the same float; locale-independent.
std::string NumberText(double value);
std::string PointText(float x, float y);  // "(x, y)"
std::string IntText(long long value);
// A distance for people: one decimal, locale-independent ("3.2").
std::string DistanceText(double value);

// How many of the object's slots are live: those before the first empty one.
inline int LiveNodes(const PathObject& object) {
    int live = 0;
    while (live < PathObject::kNodeSlots && object.nodes[live].kind != 0.0f) ++live;
    return live;
}

Finding MakeFinding(Severity severity, int object, int node, std::string code,
                    std::string message);

}  // namespace vantrel::check
