// The small network the batch and walk tests draw: three car objects 1 to 3,
// each with an inner node 0 and end nodes 1 and 2 linked to it, at
// x = 10 g + j, y = -j.
#pragma once

#include "model/path_network.h"

namespace vantrel::test {

inline void FillThreeObjects(PathNetwork& net) {
    for (int g = 1; g <= 3; ++g) {
        PathObject& object = net.objects[g];
        object.type = ObjectType::Car;
        for (int j = 0; j < 3; ++j) {
            object.nodes[j].kind = j == 0 ? 2.0f : 1.0f;
            object.nodes[j].nextNode = j == 0 ? -1.0f : 0.0f;
            object.nodes[j].x = static_cast<float>(10 * g + j);
            object.nodes[j].y = static_cast<float>(-j);
        }
    }
    net.objectCount = 3;
}

}  // namespace vantrel::test
