// vantrel-ipl check [--json] [--joint-height BOUND] FILE: reads FILE as Load
// does and lists what the game will drop, misread or refuse, most serious first.
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <memory>
#include <string>

#include "commands.h"
#include "tool_input.h"
#include "tool_output.h"
#include "model/check/check_context.h"
#include "model/check/finding_format.h"
#include "model/check/network_check.h"
#include "model/ipl_reader.h"

namespace vantrel::tool {

namespace {

// Turns a file into a list of findings and an exit status. The arguments are settled before
// anything is read; the file then goes through the reader into a network, the checks run on that
// network, and the report is put together as one text before printing. The status is 0 without
// findings, 1 with some and 2 for wrong arguments or failed input or output.
constexpr char kCheckUsage[] = "usage: vantrel-ipl check [--json] [--joint-height BOUND] FILE\n";

// A finite bound of zero or more, in the C locale's notation.
bool ParseBound(const std::string& text, double& out) {
    std::istringstream in(text);
    // Keeps the decimal point a point whatever the global locale is.
    in.imbue(std::locale::classic());
    double value = 0;
    // Reading must have reached the end of the text, so "1.5x" and "2 " are refused. On failure
    // `out` keeps its value, which leaves the default bound in place.
    if (!(in >> value) || !in.eof() || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int RunCheck(const Args& args, const Options& options) {
    bool json = false;
    bool bounded = false;
    check::CheckOptions bounds;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A repeated option fails its own branch and falls on to the later ones, as does a missing
        // or bad bound.
        if (arg == "--json" && !json) {
            json = true;
        } else if (arg == "--joint-height" && !bounded && i + 1 < args.size() &&
                   ParseBound(args[i + 1], bounds.jointHeightBound)) {
            bounded = true;
            // Steps over the bound, which would otherwise be taken as the next argument.
            ++i;
        } else if (file.empty() && IsFileOperand(arg)) {
            file = arg;
        } else {
            std::fputs(kCheckUsage, stderr);
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs(kCheckUsage, stderr);
        return 2;
    }

    std::string bytes;
    if (!ReadInput(file, options, bytes)) return 2;
    // On the heap because the network has room for thousands of objects.
    auto net = std::make_unique<PathNetwork>();
    ClearNetwork(*net);
    const ReadOutcome outcome = ReadPathSection(bytes, *net, ReadRules::Load, nullptr);

    check::Findings findings = check::CheckNetwork(*net, bounds);
    // The added finding also makes the status 1 when the objects that were read have nothing
    // wrong.
    if (outcome.truncated) {
        // What was not read cannot be checked, and the editor would drop it too.
        findings.insert(findings.begin(),
                        check::Finding{check::Severity::Error, check::kNoObject, check::kNoNode,
                                       "file-cut-short",
                                       "the file holds more objects than the editor can take (" +
                                           check::IntText(PathNetwork::kCapacity) +
                                           "); the rest was neither read nor checked"});
    }

    std::string text;
    if (json) {
        text = check::FindingsJson(findings);
    } else {
        for (const check::Finding& finding : findings) text += check::FindingLine(finding) + "\n";
        text += file + ": " + check::SummaryLine(findings) + " in " +
                check::IntText(outcome.objectsRead) +
                (outcome.objectsRead == 1 ? " object\n" : " objects\n");
    }
    if (!PrintResult(text)) return 2;
    return findings.empty() ? 0 : 1;
}

}  // namespace vantrel::tool
