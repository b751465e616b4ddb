// vantrel-ipl merge [--json] [--theirs] BASE OURS THEIRS [-o OUT]: a
// three-way merge of path sections. OUT defaults to OURS, so that it serves
// as git's merge driver: vantrel-ipl merge %O %A %B.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "compare_input.h"
#include "model/check/check_context.h"
#include "model/check/finding_format.h"
#include "model/compare/merge_format.h"
#include "model/compare/merge_writer.h"
#include "model/compare/network_merge.h"
#include "model/ipl_file.h"
#include "tool_input.h"
#include "model/recovery.h"

namespace vantrel::tool {

namespace {

// Merges two changed networks against their common base and writes the result into the text of
// OURS. The inputs are read completely before anything is written, which lets OUT be OURS itself.
// The merge result then decides the rest: if it fits the table, the limits are checked and the
// file is saved; if not, a single finding stands in for both. The report comes last and describes
// what was done, so it is printed after the save.
constexpr char kMergeUsage[] = "usage: vantrel-ipl merge [--json] [--theirs] BASE OURS THEIRS [-o OUT]\n";

// A function rather than a constant because the table's capacity is put into the text at run time.
std::string MergeHelp() {
    return std::string(kMergeUsage) +
           "\n"
           "Merges the path sections of OURS and THEIRS, both made from BASE: every\n"
           "change either made to BASE is applied (objects added, removed and changed,\n"
           "nodes and fields changed), with objects and nodes matched by what they\n"
           "hold, as diff matches them, not by number. An object both added the same\n"
           "way is kept once. Where both changed one node or field differently, the\n"
           "conflict is listed with its three values and OURS is taken there, THEIRS\n"
           "with --theirs. Objects keep the order of OURS; what only THEIRS holds\n"
           "follows.\n"
           "\n"
           "Where the merged network would have an error of vantrel-ipl check that\n"
           "neither OURS nor THEIRS had (three end nodes on one point, say), the\n"
           "objects involved are a conflict too, and OURS's objects are taken there\n"
           "(THEIRS's with --theirs). A BASE without objects, or one that does not\n"
           "exist (git's add/add), makes it a two-way merge: objects are matched\n"
           "between OURS and THEIRS, and whatever differs between them is a conflict.\n"
           "\n"
           "OUT, OURS unless given, is OURS with the merge made in it: every line the\n"
           "merge does not change keeps its bytes, inside the path section and outside\n"
           "it; an object the merge changed is written as Export writes it, in its\n"
           "place, and one that only THEIRS holds after OURS's last object. (Without a\n"
           "path section in OURS, the whole file is written as Export writes it.) The\n"
           "result is checked against the table (" +
           check::IntText(PathNetwork::kCapacity) +
           " objects) and the limits of the game's tables that\n"
           "vantrel-ipl check knows; a result past the table is not written.\n"
           "\n"
           "  --theirs  take THEIRS where both sides changed one thing\n"
           "  -o OUT    write the result to OUT instead of OURS\n"
           "  --json    the conflicts and limits as JSON\n"
           "\n"
           "Exit status: 0 merged, 1 merged with conflicts, past a limit, or not\n"
           "written for the table; 2 a file cannot be read or written, or wrong\n"
           "arguments.\n"
           "\n"
           "As a git merge driver (see the README), named by its full path unless it\n"
           "is on the PATH:\n"
           "  git config merge.vantrel-ipl.driver \"/full/path/to/vantrel-ipl merge %O %A %B\"\n";
}

// An empty `out` means that -o has not been seen, so ParseArgs refuses an empty name after -o and
// a second -o. After it succeeds, `files` holds exactly three names and `out` is filled.
struct MergeArgs {
    bool json = false;
    bool theirs = false;
    std::vector<std::string> files;  // base, ours, theirs
    std::string out;
};

// False on wrong arguments.
bool ParseArgs(const Args& args, MergeArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json" && !parsed.json) {
            parsed.json = true;
        } else if (arg == "--theirs" && !parsed.theirs) {
            parsed.theirs = true;
        } else if (arg == "-o" && parsed.out.empty() && i + 1 < args.size() && !args[i + 1].empty()) {
            // Moves past the name as well, so that it is not counted among the three files.
            parsed.out = args[++i];
        } else if (IsFileOperand(arg) && parsed.files.size() < 3) {
            parsed.files.push_back(arg);
        } else {
            return false;
        }
    }
    if (parsed.files.size() != 3) return false;
    // Has to wait until the loop is done, since -o may stand after the files.
    if (parsed.out.empty()) parsed.out = parsed.files[1];
    return true;
}

// Nothing at all by that name, not even a dangling link.
bool Missing(const std::string& file) {
    std::error_code error;
    // The bytes are taken as UTF-8, which matters on Windows, where a plain char path would be
    // read in the system's code page.
    const std::u8string name(file.begin(), file.end());
    // Errors go into `error` instead of being thrown. A name that cannot be looked up, for lack of
    // permission say, is not reported as not found, so it goes on to the reader like an existing
    // file.
    return std::filesystem::symlink_status(std::filesystem::path(name), error).type() ==
           std::filesystem::file_type::not_found;
}

}  // namespace

int RunMerge(const Args& args, const Options& options) {
    for (const std::string& arg : args) {
        // Looked for across all arguments before parsing, so help is given even when the rest of
        // the line is wrong.
        if (arg == "--help" || arg == "-h") return PrintOut(MergeHelp()) ? 0 : 2;
    }
    MergeArgs parsed;
    if (!ParseArgs(args, parsed)) {
        std::fputs(kMergeUsage, stderr);
        return 2;
    }
    // Tested before the inputs are read and merged, so an unusable OUT ends the run early.
    if (!WritableOutput(parsed.out)) return 2;
    // Standard input is never a missing BASE.
    const bool noBase = parsed.files[0] != "-" && Missing(parsed.files[0]);
    std::vector<std::string> texts;
    // Without a base its name is left out, and only OURS and THEIRS are read.
    std::vector<std::unique_ptr<PathNetwork>> inputs = ReadWholeNetworks(
        std::vector<std::string>(parsed.files.begin() + (noBase ? 1 : 0), parsed.files.end()), options, &texts);
    if (inputs.empty()) return 2;
    if (noBase) {
        // An empty network and an empty text take the base's place at the front. Both lists need
        // it: the code below relies on index 0 being the base, 1 OURS and 2 THEIRS, and texts[1]
        // would otherwise be the text of THEIRS.
        inputs.insert(inputs.begin(), std::make_unique<PathNetwork>());
        texts.insert(texts.begin(), std::string());
    }

    const compare::MergeResult merged = compare::MergeNetworks(
        *inputs[0], *inputs[1], *inputs[2], parsed.theirs ? compare::MergeSide::Theirs : compare::MergeSide::Ours);
    // Points into `merged`, which owns the network and must outlive both the thread and the
    // writing.
    const PathNetwork* net = merged.network.get();
    const bool fits = merged.Fits();
    check::Findings limits;
    std::string mergedText;
    if (fits) {
        // The limits are looked up beside the writing: neither needs the other.
        std::thread limitsCheck([&] { limits = compare::LimitFindings(*net); });
        mergedText = compare::MergedFileText(texts[1], *inputs[1], merged);
        limitsCheck.join();
    } else {
        // This finding makes `limits` non-empty, so the status becomes 1 even without conflicts.
        limits.push_back(check::Finding{check::Severity::Error, check::kNoObject, check::kNoNode, "table-full",
                                        "the merge holds " + check::IntText(merged.objects) +
                                            " objects, more than the " + check::IntText(PathNetwork::kCapacity) +
                                            " the table takes; " + parsed.out + " was not written"});
    }
    if (fits) {
        // Comes after the merge but before the save, so a refusal here leaves OUT unwritten.
        if (!NoInterruptedSave(parsed.out, options)) return 2;
        std::string error;
        if (!SaveFile(parsed.out, mergedText, options.dataFolder, error)) {
            std::fprintf(stderr, "vantrel-ipl: %s\n", error.c_str());
            return 2;
        }
    }

    std::string text;
    if (parsed.json) {
        text = "{\"out\": " + check::JsonString(parsed.out) + ", \"written\": " + (fits ? "true" : "false") +
               ", \"objects\": " + check::IntText(merged.objects) +
               ",\n\"conflicts\": " + compare::ConflictsJson(merged.conflicts) +
               ",\n\"limits\": " + check::FindingsJson(limits);
        // Without this the closing brace would stand on a line of its own.
        text.pop_back();  // FindingsJson ends the line
        text += "}\n";
    } else {
        for (const compare::Conflict& conflict : merged.conflicts) text += compare::ConflictLine(conflict) + "\n";
        for (const check::Finding& finding : limits) text += check::FindingLine(finding) + "\n";
        const auto conflicts = static_cast<long long>(merged.conflicts.size());
        // Gives, for example, "out.ipl: merged 12 objects, 2 conflicts (took ours), past a limit".
        // Past the table it starts with "not written: " instead, and the count is what the merge
        // would have held.
        text += parsed.out + ": " + (fits ? "merged " : "not written: ") +
                check::IntText(merged.objects) +
                (merged.objects == 1 ? " object, " : " objects, ") +
                (conflicts == 0 ? std::string("no conflicts")
                                : check::IntText(conflicts) + (conflicts == 1 ? " conflict" : " conflicts") +
                                      " (took " + (parsed.theirs ? "theirs" : "ours") + ")") +
                (limits.empty() ? "" : ", past a limit") + "\n";
    }
    // The save is already done here, so status 2 from a failed print does not mean that OUT is
    // unchanged.
    if (!PrintOut(text)) return 2;
    // A limit counts like a conflict: the file may be written and the status still be 1, which git
    // takes as a merge left to be settled by hand.
    return merged.conflicts.empty() && limits.empty() ? 0 : 1;
}

}  // namespace vantrel::tool
