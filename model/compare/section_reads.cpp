/*
 * Reads the first text on the calling thread, each further one on a new thread.
 */
#include "model/compare/section_reads.h"

#include <thread>

namespace vantrel::compare {

std::vector<SectionRead> ReadPathSections(const std::vector<std::string_view>& texts, ReadRules rules) {
    // Sized before any thread starts, so each fills its own element without a lock.
    std::vector<SectionRead> reads(texts.size());
    const auto read = [&](std::size_t i) {
        reads[i].network = std::make_unique<PathNetwork>();
        ClearNetwork(*reads[i].network);
        reads[i].outcome = ReadPathSection(texts[i], *reads[i].network, rules, nullptr);
    };
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < texts.size(); ++i) others.emplace_back(read, i);
    if (!texts.empty()) read(0);
    // The threads write into `reads`, so they must end before it is returned.
    for (std::thread& thread : others) thread.join();
    return reads;
}

}  // namespace vantrel::compare
