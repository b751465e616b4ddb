// What the rules look at. Only objects the file carries count: None objects
// are never written, so they are skipped. Within an object only the nodes
// before its first empty slot are live: the game, the view and picking all
// stop there.
#pragma once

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

private:
    const PathNetwork& net_;
    CheckOptions options_;
    std::vector<int> objects_;
    std::vector<int> liveCount_;
    mutable std::unique_ptr<JointIndex> joints_;
};

// The value an integer field takes once Export has truncated it toward zero
// (kept as a double, so that no value can overflow).
double Written(float value);
bool IsEndKind(float kind);    // written as 1
bool IsInnerKind(float kind);  // written as 2

// Shortest text that reads back as the same float; locale-independent.
std::string NumberText(double value);
std::string PointText(float x, float y);  // "(x, y)"
std::string IntText(long long value);

Finding MakeFinding(Severity severity, int object, int node, std::string code,
                    std::string message);

}  // namespace vantrel::check
