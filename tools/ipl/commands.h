// The subcommands of vantrel-ipl. Each returns the process exit status:
// 0 success, 1 findings (check), no route (route), differences (diff), conflicts (merge)
// or a command that found nothing to do (apply),
// 2 unreadable input, unwritable output, objects lost or bad arguments.
#pragma once

#include <string>
#include <vector>

namespace vantrel::tool {

using Args = std::vector<std::string>;  // the arguments after the subcommand name

struct Options {
    // Where saves written in place keep the old contents meanwhile: the
    // editor's own data folder unless --data-folder says otherwise.
    std::string dataFolder;
};

int RunDump(const Args& args, const Options& options);
int RunExport(const Args& args, const Options& options);
int RunCheck(const Args& args, const Options& options);
int RunRoute(const Args& args, const Options& options);
int RunDiff(const Args& args, const Options& options);
int RunMerge(const Args& args, const Options& options);
int RunRecover(const Args& args, const Options& options);
int RunApply(const Args& args, const Options& options);
int RunScriptFile(const Args& args, const Options& options);  // run: with VANTREL_SCRIPT only

// False, said on standard error, when an earlier save of `file` did not
// finish: the file may be a mix of old and new and is not taken as it is.
bool NoInterruptedSave(const std::string& file, const Options& options);

}  // namespace vantrel::tool
