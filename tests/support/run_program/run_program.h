// Runs a built program as the tests' scripts would: arguments passed as they
// are (no shell), standard output and error into files, no standard input.
#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

// The program's exit status, or -1 when it could not be started or did not
// exit normally. On Windows a program given by bare file name is looked for
// beside the running test program: a cross build knows only host paths.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& out_path, const std::string& err_path);

}  // namespace vantrel::test
