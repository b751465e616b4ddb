/*
 * Writes text by its length, so null bytes inside it go out too. PrintResult flushes before
 * reporting success; Print reports nothing back.
 */
#include "tool_output.h"

namespace vantrel::tool {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

bool PrintResult(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("vantrel-ipl: cannot write standard output\n", stderr);
        return false;
    }
    return true;
}

}  // namespace vantrel::tool
