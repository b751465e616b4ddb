// The subcommands of vantrel-ipl. Each returns the process exit status:
// 0 success, 1 findings (check), differences (diff) or conflicts (merge), 2 unreadable input,
// unwritable output or bad arguments.
#pragma once

#include <string>
#include <vector>

namespace vantrel::tool {

using Args = std::vector<std::string>;  // the arguments after the subcommand name

int RunDump(const Args& args);
int RunExport(const Args& args);
int RunCheck(const Args& args);
int RunDiff(const Args& args);
int RunMerge(const Args& args);

}  // namespace vantrel::tool
