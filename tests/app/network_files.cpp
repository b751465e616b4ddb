/*
 * Builds networks whose coordinates follow from each object's number, and has the IPL writer turn
 * them into bytes.
 */
#include "network_files.h"

#include "model/ipl_writer.h"

namespace vantrel::test {

std::unique_ptr<PathNetwork> MakeNetwork(const std::vector<ObjectType>& types) {
    auto net = std::make_unique<PathNetwork>();
    for (ObjectType type : types) {
        const int g = ++net->objectCount;
        PathObject& object = net->objects[g];
        object.type = type;
        // Object 3 gets nodes at (30, -15) and (34, -15); node 0 links to node 1, whose -1 ends
        // the chain.
        object.nodes[0] = PathNode{1, 1, 0, 10.0f * g, -5.0f * g, 1, 2, 0, 0, 0, 0, 0};
        object.nodes[1] = PathNode{1, -1, 0, 10.0f * g + 4, -5.0f * g, 1, 2, 0, 0, 0, 0, 0};
    }
    return net;
}

std::string IplBytes(const std::vector<ObjectType>& types) {
    return WritePathFile(*MakeNetwork(types), nullptr);
}

}  // namespace vantrel::test
