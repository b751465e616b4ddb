// vantrel-ipl diff [--json] A B: compares the path sections of two files by
// what they hold, as diff compares lines: 0 the same, 1 they differ, 2 trouble.
#include <cstdio>
#include <string>

#include "commands.h"
#include "compare_input.h"
#include "tool_input.h"
#include "model/compare/diff_format.h"
#include "model/compare/network_diff.h"

namespace vantrel::tool {

namespace {

// Reads two files into networks, compares them and prints the differences as lines or JSON. The
// networks stay alive until the text is built, since the formatting takes them along with the
// diff. Trouble with arguments, reading or printing gives status 2, which keeps it apart from a
// plain difference.
constexpr char kDiffUsage[] = "usage: vantrel-ipl diff [--json] A B\n";

constexpr char kDiffHelp[] =
    "\n"
    "Compares the path sections of A and B by what they hold, not by line or\n"
    "number: objects are matched by type and by the places of their nodes, in\n"
    "any order, then by the most nodes they share, then as roads moved whole.\n"
    "Lists the objects removed (only in A) and added (only in B), and for an\n"
    "object both hold, its type and each node and field that differ, with both\n"
    "values; places in editor units and as the file holds them (16 times).\n"
    "Values count as the file holds them once Export has written them, and\n"
    "links by the node they name. Both files are read as Load reads them: the\n"
    "rest of the file outside the path section is not compared, as Export does\n"
    "not keep it.\n"
    "\n"
    "  --json  the differences as JSON\n"
    "\n"
    "Exit status: 0 the same network, 1 they differ, 2 a file cannot be read\n"
    "or wrong arguments.\n";

}  // namespace

int RunDiff(const Args& args, const Options& options) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        // Arguments are taken in turn, so a wrong one before --help wins: with three files and
        // then --help, the third file already ends in the usage error.
        if (arg == "--help" || arg == "-h") {
            return PrintOut(std::string(kDiffUsage) + kDiffHelp) ? 0 : 2;
        }
        if (arg == "--json" && !json) {
            json = true;
        } else if (IsFileOperand(arg) && files.size() < 2) {
            // The order given decides the roles: the first file is A, the second B.
            files.push_back(arg);
        } else {
            std::fputs(kDiffUsage, stderr);
            return 2;
        }
    }
    if (files.size() != 2) {
        std::fputs(kDiffUsage, stderr);
        return 2;
    }
    const auto networks = ReadWholeNetworks(files, options);
    // An empty list means that reading failed. Past this point both networks exist and can be
    // indexed.
    if (networks.empty()) return 2;
    const PathNetwork* a = networks[0].get();
    const PathNetwork* b = networks[1].get();

    const compare::NetworkDiff diff = compare::DiffNetworks(*a, *b);
    std::string text;
    if (json) {
        text = compare::DiffJson(diff, *a, *b);
    } else {
        for (const std::string& line : compare::DiffLines(diff, *a, *b)) text += line + "\n";
        text += files[0] + ", " + files[1] + ": " + compare::DiffSummary(diff, *a, *b) + "\n";
    }
    // A failed print outranks the comparison, so a caller does not take a listing that was cut off
    // for a complete answer of 0 or 1.
    if (!PrintOut(text)) return 2;
    return diff.Same() ? 0 : 1;
}

}  // namespace vantrel::tool
