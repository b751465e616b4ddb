// Runs a built program as a user would from a shell, without a shell: its
// arguments as given, its output and errors kept apart.
#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

struct ProgramRun {
    int status = -1;  // the exit status, 128 + the signal if one ended it, -1 if it never started
    std::string out;
    std::string err;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace vantrel::test
