// Writing a subcommand's answer: on standard output, or a word on standard
// error when it could not all be written.
#pragma once

#include <cstdio>
#include <string>

namespace vantrel::tool {

void Print(std::FILE* stream, const std::string& text);

// False, said on standard error, when `text` could not all reach standard output.
bool PrintResult(const std::string& text);

}  // namespace vantrel::tool
