// The platform's part of reading inputs on Windows: no path names a FIFO, and
// standard input goes binary so that CR LF and Ctrl+Z reach the reader as
// they are.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tool_input.h"

namespace vantrel::tool {

bool IsPipe(const std::string&) { return false; }

void UntranslatedStandardInput() { _setmode(_fileno(stdin), _O_BINARY); }

}  // namespace vantrel::tool
