// Small networks for the check's tests, written node by node.
#pragma once

#include <memory>
#include <vector>

#include "model/path_network.h"

namespace vantrel::test {

using namespace vantrel::check;

// A live node with the fields of a plain, well-formed road: one lane each
// way, speed 0, full spawn rate.
inline PathNode Node(float kind, float next, float x, float y) {
    PathNode node;
    node.kind = kind;
    node.nextNode = next;
    node.x = x;
    node.y = y;
    node.z = 9;
    node.flag1 = 1;
    node.flag2 = 1;
    node.flag5 = 1;
    return node;
}

class NetworkBuilder {
public:
    NetworkBuilder() : net_(std::make_unique<PathNetwork>()) {}

    // Appends an object holding `nodes` in slots 0, 1, ...; returns its number.
    int Add(ObjectType type, const std::vector<PathNode>& nodes) {
        const int g = ++net_->objectCount;
        net_->objects[g].type = type;
        for (std::size_t i = 0; i < nodes.size(); ++i) net_->objects[g].nodes[i] = nodes[i];
        return g;
    }

    // A two-node object from a to b: both nodes are end nodes.
    int AddSegment(ObjectType type, float ax, float ay, float bx, float by) {
        return Add(type, {Node(1, -1, ax, ay), Node(1, 0, bx, by)});
    }

    PathNode& At(int g, int n) { return net_->objects[g].nodes[n]; }
    PathNetwork& net() { return *net_; }

private:
    std::unique_ptr<PathNetwork> net_;
};

}  // namespace vantrel::test
