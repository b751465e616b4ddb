// A network filled to capacity, for benchmarks and tests: 4,999 objects of
// 12 used nodes each, deterministic from a seed.
#pragma once

#include <cstdint>

#include "model/path_network.h"

namespace vantrel::capacity {

// Replaces the network's content. Every object is one tree of 12 nodes whose
// kinds follow the end-node rule, in canonical order (inner nodes, then end
// nodes); coordinates lie within +-2000 world units and are whole sixteenths,
// so the file written from it reads back unchanged. Types are mixed.
void FillCapacityNetwork(PathNetwork& net, std::uint64_t seed);

}  // namespace vantrel::capacity
