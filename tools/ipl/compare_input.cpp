#include "compare_input.h"

#include <cstdio>

#include "model/ipl_reader.h"
#include "tool_input.h"

namespace vantrel::tool {

std::unique_ptr<PathNetwork> ReadWholeNetwork(const std::string& file, const Options& options) {
    std::string bytes;
    if (!ReadInput(file, options, bytes)) return nullptr;
    auto net = std::make_unique<PathNetwork>();
    ClearNetwork(*net);
    if (ReadPathSection(bytes, *net, ReadRules::Load, nullptr).truncated) {
        std::fprintf(stderr, "vantrel-ipl: %s holds more objects than the network can take (%d); "
                             "it cannot be compared whole\n",
                     file.c_str(), PathNetwork::kCapacity);
        return nullptr;
    }
    return net;
}

bool PrintOut(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("vantrel-ipl: cannot write standard output\n", stderr);
        return false;
    }
    return true;
}

}  // namespace vantrel::tool
