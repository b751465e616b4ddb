// Reading the files diff and merge compare: whole, by Load's rules, or not at
// all. A file holding more objects than the table takes cannot be compared
// whole, so it is refused rather than compared in part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "model/path_network.h"

namespace vantrel::tool {

// The networks of `files`, read at once; empty, with the reason said on
// standard error, when one cannot be read whole. `texts`, unless null, gets
// the files' bytes.
std::vector<std::unique_ptr<PathNetwork>> ReadWholeNetworks(const std::vector<std::string>& files,
                                                            const Options& options,
                                                            std::vector<std::string>* texts = nullptr);

// Writes `text` to standard output; false, said on standard error, when it could not.
bool PrintOut(const std::string& text);

}  // namespace vantrel::tool
