// The nodes collected for a connection object while key C's mode is on.
#pragma once

#include <array>

#include "model/path_network.h"

namespace vantrel {

struct ConnectState {
    static constexpr int kMaxNodes = 10;
    int connectMode = 0;
    std::array<NodeRef, kMaxNodes> connectNodes{};
    int connectCount = 0;
    ObjectType connectType = ObjectType::Ped;
};

}  // namespace vantrel
