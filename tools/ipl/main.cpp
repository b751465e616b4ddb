// vantrel-ipl: read, convert and check IPL path files from the command line.
#include <cstdio>
#include <new>
#include <string>

#include "commands.h"
#include "model/path_network.h"
#include "model/user_data_folder.h"
#include "process_io.h"

namespace {

// Printed with fputs, so a percent sign here would be plain text, unlike in kHelp. The run line is
// compiled under the same macro as its dispatch in Run; the two must change together, or the usage
// would offer a command that is reported as unknown.
const char kUsage[] =
    "usage: vantrel-ipl dump [--import] FILE\n"
    "       vantrel-ipl export FILE OUT\n"
    "       vantrel-ipl check [--json] [--joint-height BOUND] FILE\n"
    "       vantrel-ipl route [--json] FILE OBJECT:NODE OBJECT:NODE\n"
    "       vantrel-ipl diff [--json] A B\n"
    "       vantrel-ipl merge [--json] [--theirs] BASE OURS THEIRS [-o OUT]\n"
    "       vantrel-ipl recover [--keep] [FILE]\n"
    "       vantrel-ipl apply COMMAND FILE -o OUT\n"
#ifdef VANTREL_SCRIPT_RUN
    "       vantrel-ipl run SCRIPT FILE [-o OUT] [-- ARGS...]\n"
#endif
    "Any command may come after --data-folder DIR.\n"
    "(diff --help and merge --help say more)\n";

// A printf format: the capacity goes in its %d.
const char kHelp[] =
    "\n"
    "dump     prints the network FILE reads into, as JSON.\n"
    "export   reads FILE as the editor's Load does and writes OUT as its Export does.\n"
    "         A FILE with more objects than the network takes (%d) is written up\n"
    "         to them, with a warning, and export exits 2; over FILE itself nothing\n"
    "         is written then.\n"
    "check    lists what the game will drop, misread or refuse; exits 1 if anything.\n"
    "diff     compares two path sections by what they hold; exits 1 if they differ.\n"
    "merge    merges two mods of one base into OUT; exits 1 on a conflict.\n"
    "apply    runs an editor command on FILE and writes OUT as export does:\n"
    "         join-near-ends moves one end of every near miss onto the other, new\n"
    "         empties the network (apply --list names them). Exits 1 when the\n"
    "         command found nothing to do; OUT is written all the same.\n"
    "recover  puts back the old contents of FILE that a save killed while writing it\n"
    "         in place left part-written; --keep takes FILE as it is. Without FILE it\n"
    "         lists such files.\n"
#ifdef VANTREL_SCRIPT_RUN
    "run      runs the Lua script SCRIPT on the network FILE reads into and writes\n"
    "         OUT as export does; ARGS reach the script as arg. Exits 1 when the\n"
    "         script calls fail(message) (OUT is still written), 2 on an error\n"
    "         (nothing is written). docs/scripting.md lists what scripts can do.\n"
#endif
    "\n"
    "A FILE that is read may be - (standard input) or a pipe, such as a process\n"
    "substitution: diff <(git show HEAD~1:paths.ipl) paths.ipl. What is written is\n"
    "always a regular file.\n"
    "Saves that must write a file in place (its folder takes no new file, or it has\n"
    "other hard links) keep its old contents in DIR meanwhile; DIR is the editor's\n"
    "data folder unless --data-folder names another.\n"
    "Exit status: 0 done, 1 findings, differences, conflicts or nothing to do, 2 failure or objects lost.\n";

// Takes the arguments apart from the front: "--data-folder D recover F" sets the folder to D,
// picks recover and hands it just F. The subcommand's return value becomes the exit status
// unchanged.
int Run(vantrel::tool::Args args) {
    vantrel::tool::Options options;
    options.dataFolder = vantrel::UserDataFolder();
    // Recognised only ahead of the command; further back it is passed on as one of the
    // subcommand's arguments. Without a folder name, or with an empty one, it is not taken here,
    // ends up as the command and is reported as unknown with exit 2.
    if (args.size() >= 2 && args.front() == "--data-folder" && !args[1].empty()) {
        options.dataFolder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A copy, not a reference: the erase on the next line moves the remaining arguments down over
    // the first element, and the name is still needed by the tests below and by the error message.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "dump") return vantrel::tool::RunDump(args, options);
    if (command == "export") return vantrel::tool::RunExport(args, options);
    if (command == "check") return vantrel::tool::RunCheck(args, options);
    if (command == "route") return vantrel::tool::RunRoute(args, options);
    if (command == "diff") return vantrel::tool::RunDiff(args, options);
    if (command == "merge") return vantrel::tool::RunMerge(args, options);
    if (command == "recover") return vantrel::tool::RunRecover(args, options);
    if (command == "apply") return vantrel::tool::RunApply(args, options);
#ifdef VANTREL_SCRIPT_RUN
    // In a build without the macro, "run" falls through to the unknown command message.
    if (command == "run") return vantrel::tool::RunScriptFile(args, options);
#endif
    // Help that was asked for goes to standard output with status 0, so it can be piped; the same
    // usage text after a mistake goes to standard error with status 2.
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        // The capacity fills the one %d in kHelp. As the text is a format, a literal percent sign
        // added to it has to be written twice, and another conversion would need another argument
        // here.
        std::printf(kHelp, vantrel::PathNetwork::kCapacity);
        return 0;
    }
    std::fprintf(stderr, "vantrel-ipl: unknown command '%s'\n", command.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Memory running out is one more input we cannot take, not a crash.
    try {
        // StartProcess is inside the try as well, since copying the arguments into strings
        // allocates too.
        return Run(vantrel::tool::StartProcess(argc, argv));
    } catch (const std::bad_alloc&) {
        // A fixed text through fputs, so reporting the shortage needs no string of our own to be
        // built.
        std::fputs("vantrel-ipl: not enough memory\n", stderr);
        return 2;
    }
}
