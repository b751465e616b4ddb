// The platform's part of reading inputs on POSIX: pipes are FIFOs, and
// standard input is untranslated already.
#include <sys/stat.h>

#include "tool_input.h"

namespace vantrel::tool {

bool IsPipe(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void UntranslatedStandardInput() {}

}  // namespace vantrel::tool
