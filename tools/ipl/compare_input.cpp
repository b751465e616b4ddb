/*
 * Turns a list of file names into networks in the same order, all or none: every file's bytes are
 * loaded first, then the sections are read together, and one truncated network discards the whole
 * result. PrintOut is the output side, reporting a failed write itself.
 */
#include "compare_input.h"

#include <cstdio>

#include "model/compare/section_reads.h"
#include "model/ipl_reader.h"
#include "tool_input.h"

namespace vantrel::tool {

std::vector<std::unique_ptr<PathNetwork>> ReadWholeNetworks(const std::vector<std::string>& files,
                                                            const Options& options, std::vector<std::string>* texts) {
    std::vector<std::string> bytes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ReadInput(files[i], options, bytes[i])) return {};
    }
    // The views point into bytes, which must not change or move until this call returns.
    std::vector<compare::SectionRead> reads =
        compare::ReadPathSections(std::vector<std::string_view>(bytes.begin(), bytes.end()), ReadRules::Load);
    std::vector<std::unique_ptr<PathNetwork>> networks;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (reads[i].outcome.truncated) {
            std::fprintf(stderr, "vantrel-ipl: %s holds more objects than the network can take (%d); "
                                 "it cannot be compared whole\n",
                         files[i].c_str(), PathNetwork::kCapacity);
            return {};
        }
        networks.push_back(std::move(reads[i].network));
    }
    // Handed over only on success; after a refusal the caller's texts are untouched.
    if (texts) *texts = std::move(bytes);
    return networks;
}

bool PrintOut(const std::string& text) {
    // The flush belongs to the test: fwrite may only fill the buffer, and a full disk then shows
    // up at the flush.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("vantrel-ipl: cannot write standard output\n", stderr);
        return false;
    }
    return true;
}

}  // namespace vantrel::tool
