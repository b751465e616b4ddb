// The fixed terms of a pick, shared by the GL_SELECT pick and the CPU pick:
// the pick region, the hit buffer and how its words are scanned for node
// names. Window-free.
#pragma once

#include <cstdint>
#include <utility>

#include "model/path_network.h"

namespace vantrel {

constexpr double kPickRegion = 13.0;  // pixels square around the click
constexpr int kSelectBufferWords = 32;

// The first and second node names among words 1 to 19 of a hit buffer, in
// drawing order, each 0 when absent. Name counts (0, 1) and depth words (far
// above the upper bound for geometry at z = 0 and 0.1) are never accepted.
// Reads at most `count` words.
std::pair<NodeRef, NodeRef> ScanHitWords(const std::uint32_t* words, int count);

}  // namespace vantrel
