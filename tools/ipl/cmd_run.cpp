// vantrel-ipl run SCRIPT FILE [-o OUT] [-- ARGS...]: runs a script on the
// network FILE reads into, as Load reads it, and writes OUT as Export does.
// The script may read() FILE and the files among ARGS, and nothing else.
#include <cstdio>
#include <memory>
#include <string>

#include "commands.h"
#include "edit/path_document.h"
#include "model/ipl_file.h"
#include "script/script_run.h"
#include "tool_input.h"
#include "tool_output.h"

namespace vantrel::tool {

namespace {

constexpr char kRunUsage[] = "usage: vantrel-ipl run SCRIPT FILE [-o OUT] [-- ARGS...]\n";

}  // namespace

int RunScriptFile(const Args& args, const Options& options) {
    std::vector<std::string> operands;
    std::string out;
    script::ScriptOptions run;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // All that follows "--" goes to the script untouched, even another "-o". With SCRIPT
            // FILE -- a, i is 2 and the copy starts at index 3, giving just a.
            run.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Taken once and only with a name that is not empty; otherwise the argument has to pass as
        // an operand or ends in the usage message.
        if (args[i] == "-o" && i + 1 < args.size() && out.empty() && !args[i + 1].empty()) {
            out = args[++i];
        } else if (operands.size() < 2 && IsFileOperand(args[i])) {
            operands.push_back(args[i]);
        } else {
            std::fputs(kRunUsage, stderr);
            return 2;
        }
    }
    // Both cannot be "-", as standard input can be read only once.
    if (operands.size() != 2 || (operands[0] == "-" && operands[1] == "-")) {
        std::fputs(kRunUsage, stderr);
        return 2;
    }
    // Asked before anything is read or run, so a script does not do its work for an OUT that would
    // be refused.
    if (!out.empty() && (!WritableOutput(out) || !NoInterruptedSave(out, options))) return 2;

    script::ScriptSource source{operands[0], {}};
    std::string bytes;
    if (!ReadInput(operands[0], options, source.text) || !ReadInput(operands[1], options, bytes)) return 2;
    PathDocument document;
    // A script run on a cut network would see only part of FILE, and OUT would then lose the rest.
    if (document.LoadSection(bytes, nullptr).truncated) {
        std::fprintf(stderr, "vantrel-ipl: %s holds more objects than the network can take (%d); nothing was run\n",
                     operands[1].c_str(), PathNetwork::kCapacity);
        return 2;
    }

    // FILE is added under the name it was given, next to the script's own arguments.
    run.readable = run.args;
    run.readable.push_back(operands[1]);
    run.print = [](const std::string& text) { Print(stdout, text); };
    const script::ScriptResult result = script::RunScript(document, source, run);
    // An error leaves before the write below, so OUT stays as it was; a script that failed by its
    // own call goes on and still has its network written.
    if (result.status == script::ScriptStatus::Error) {
        Print(stderr, "vantrel-ipl: " + result.message + "\n");
        return 2;
    }
    if (result.status == script::ScriptStatus::Failed) Print(stdout, result.message + "\n");
    std::string error;
    if (!out.empty() && !WritePathFileTo(out, document.Network(), nullptr, options.dataFolder, error)) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    // Printed text may still sit in the buffer, so a failed write can first show here; it outranks
    // the script's own status.
    if (std::fflush(stdout) != 0) return 2;
    return result.status == script::ScriptStatus::Failed ? 1 : 0;
}

}  // namespace vantrel::tool
