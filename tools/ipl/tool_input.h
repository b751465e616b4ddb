// The bytes of a FILE a command reads. "-" is standard input, and a pipe (a
// named one, or the /dev/fd/N of a process substitution) is read to its end,
// so that scripts can feed the tool: `vantrel-ipl diff <(git show HEAD~1:paths.ipl)
// paths.ipl`. Anything else must be a regular file, read as the editor reads
// it once no save of it waits to be recovered. A pipe is bounded as a file is.
// Only reads take these: what the tool writes is always a regular file.
#pragma once

#include <string>

#include "commands.h"

namespace vantrel::tool {

// A FILE operand: "-" (standard input) or anything not taken for an option.
inline bool IsFileOperand(const std::string& arg) { return arg == "-" || (!arg.empty() && arg.front() != '-'); }

// False, said on standard error, when `file` cannot be read.
bool ReadInput(const std::string& file, const Options& options, std::string& bytes);

// False, said on standard error, when `out` names standard output or a pipe,
// which a save cannot write.
bool WritableOutput(const std::string& out);

// The platform's part.
// True when `file` names a pipe (a FIFO).
bool IsPipe(const std::string& file);
// Makes standard input give its bytes untranslated.
void UntranslatedStandardInput();

}  // namespace vantrel::tool
