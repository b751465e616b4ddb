// vantrel-ipl: read, convert and check IPL path files from the command line.
#include <cstdio>
#include <new>
#include <string>

#include "commands.h"
#include "process_io.h"

namespace {

const char kUsage[] =
    "usage: vantrel-ipl dump [--import] FILE\n"
    "       vantrel-ipl export FILE OUT\n"
    "       vantrel-ipl check [--json] [--joint-height BOUND] FILE\n"
    "       vantrel-ipl diff [--json] A B\n"
    "       vantrel-ipl merge [--json] [--theirs] BASE OURS THEIRS [-o OUT]\n"
    "(diff --help and merge --help say more)\n";

int Run(vantrel::tool::Args args) {
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "dump") return vantrel::tool::RunDump(args);
    if (command == "export") return vantrel::tool::RunExport(args);
    if (command == "check") return vantrel::tool::RunCheck(args);
    if (command == "diff") return vantrel::tool::RunDiff(args);
    if (command == "merge") return vantrel::tool::RunMerge(args);
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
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
        return Run(vantrel::tool::StartProcess(argc, argv));
    } catch (const std::bad_alloc&) {
        std::fputs("vantrel-ipl: not enough memory\n", stderr);
        return 2;
    }
}
