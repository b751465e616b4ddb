// vantrel-ipl export FILE OUT: reads FILE by Load's rules and writes OUT as
// Export does (OUT replaced atomically; it may be FILE itself).
#include <cstdio>
#include <memory>
#include <string>

#include "commands.h"
#include "model/ipl_file.h"
#include "model/ipl_reader.h"
#include "tool_input.h"

namespace vantrel::tool {

int RunExport(const Args& args, const Options& options) {
    if (args.size() != 2 || !IsFileOperand(args[0]) || args[1].empty()) {
        std::fputs("usage: vantrel-ipl export FILE OUT\n", stderr);
        return 2;
    }
    if (!WritableOutput(args[1]) || !NoInterruptedSave(args[1], options)) return 2;
    std::string bytes;
    if (!ReadInput(args[0], options, bytes)) return 2;
    auto net = std::make_unique<PathNetwork>();
    const ReadOutcome outcome = ReadPathSection(bytes, *net, ReadRules::Load, nullptr);
    std::string error;
    if (outcome.truncated && args[0] != "-" && SameFile(args[0], args[1])) {
        // Written over itself, the objects that did not fit would be gone for good.
        std::fprintf(stderr,
                     "vantrel-ipl: %s holds more objects than the network can take (%d); it was left as it was\n",
                     args[0].c_str(), PathNetwork::kCapacity);
        return 2;
    }
    if (!WritePathFileTo(args[1], *net, nullptr, options.dataFolder, error)) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    if (outcome.truncated) {
        std::fprintf(stderr,
                     "vantrel-ipl: warning: %s holds more objects than the network can take; "
                     "only the first %d were written\n",
                     args[0].c_str(), PathNetwork::kCapacity);
        return 2;
    }
    return 0;
}

}  // namespace vantrel::tool
