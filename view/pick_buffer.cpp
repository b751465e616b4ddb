// The scan of a hit buffer for the first two node names.
#include "view/pick_buffer.h"

namespace vantrel {

namespace {
constexpr int kFirstScanned = 1;
constexpr int kLastScanned = 19;
constexpr std::uint32_t kLowestName = 1;
constexpr std::uint32_t kHighestName = 99999999;
}  // namespace

std::pair<NodeRef, NodeRef> ScanHitWords(const std::uint32_t* words, int count) {
    NodeRef found[2] = {0, 0};
    int accepted = 0;
    for (int i = kFirstScanned; i <= kLastScanned && accepted < 2 && i < count; ++i) {
        const std::uint32_t word = words[i];
        if (word > kLowestName && word < kHighestName) found[accepted++] = static_cast<NodeRef>(word);
    }
    return {found[0], found[1]};
}

}  // namespace vantrel
