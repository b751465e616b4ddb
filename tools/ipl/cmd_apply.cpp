// vantrel-ipl apply COMMAND FILE -o OUT: runs one of the editor's commands
// that make sense on a file (join-near-ends, new) on FILE read by Load's
// rules, and writes OUT as Export does; the command's note goes to standard
// output. The command is the editor's own (edit/command_table), so the tool
// and the editor give the same network.
#include <cstdio>
#include <string>

#include "commands.h"
#include "edit/command_table.h"
#include "edit/path_document.h"
#include "model/ipl_file.h"
#include "tool_input.h"
#include "tool_output.h"

namespace vantrel::tool {

namespace {

void PrintUsage(std::FILE* to) {
    std::fputs("usage: vantrel-ipl apply COMMAND FILE -o OUT\n       vantrel-ipl apply --list\ncommands:", to);
    for (const EditorCommand& command : EditorCommands()) {
        if (command.onFile) std::fprintf(to, " %.*s", static_cast<int>(command.name.size()), command.name.data());
    }
    std::fputs("\n", to);
}

}  // namespace

int RunApply(const Args& args, const Options& options) {
    if (args.size() == 1 && args[0] == "--list") {
        std::string list;
        for (const EditorCommand& command : EditorCommands()) {
            if (command.onFile) list += std::string(command.name) + "\t" + std::string(command.caption) + "\n";
        }
        return PrintResult(list) ? 0 : 2;
    }
    if (args.size() != 4 || args[2] != "-o" || !IsFileOperand(args[1]) || args[3].empty()) {
        PrintUsage(stderr);
        return 2;
    }
    const EditorCommand* command = FindEditorCommand(args[0]);
    if (!command || !command->onFile) {
        std::fprintf(stderr, "vantrel-ipl: '%s' is no command that runs on a file\n", args[0].c_str());
        PrintUsage(stderr);
        return 2;
    }
    const std::string& file = args[1];
    const std::string& out = args[3];
    if (!WritableOutput(out) || !NoInterruptedSave(out, options)) return 2;
    std::string bytes;
    if (!ReadInput(file, options, bytes)) return 2;
    PathDocument document;
    if (commands::Load(document, bytes).cutShort) {
        // The objects that did not fit would be lost in OUT.
        std::fprintf(stderr, "vantrel-ipl: %s holds more objects than the network can take (%d); nothing was written\n",
                     file.c_str(), PathNetwork::kCapacity);
        return 2;
    }
    const CommandResult result = command->run(document, CommandInput{});
    std::string error;
    if (!WritePathFileTo(out, document.Network(), nullptr, options.dataFolder, error)) {
        std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
        return 2;
    }
    if (!result.note.empty() && !PrintResult(result.note + "\n")) return 2;
    return result.done ? 0 : 1;
}

}  // namespace vantrel::tool
