// The path sections of the two or three files diff and merge compare, read
// at once, each on a thread of its own: the reads are most of their time.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "model/ipl_reader.h"
#include "model/path_network.h"

namespace vantrel::compare {

struct SectionRead {
    std::unique_ptr<PathNetwork> network;
    ReadOutcome outcome;
};

// One network per text, in order, read by `rules`.
std::vector<SectionRead> ReadPathSections(const std::vector<std::string_view>& texts, ReadRules rules);

}  // namespace vantrel::compare
