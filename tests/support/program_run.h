// Runs a built program as a user would from a shell, without a shell: its
// arguments as given, no standard input, its output and errors kept apart.
#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

struct ProgramRun {
    int status = -1;  // the exit status, 128 + the signal if one ended it, -1 if it never started
    std::string out;
    std::string err;
};

// On Windows a program given by bare file name is looked for beside the
// running test: a cross build knows only the host's paths.
// `outPath`, when given, takes the standard output instead (out stays empty):
// a device such as /dev/full, say.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outPath = {});

// The platform's part: starts the program with its output and errors going to
// the two files and waits. Returns the status as ProgramRun keeps it; when the
// program cannot start, -1 and why.
int RunToFiles(const std::string& program, const std::vector<std::string>& args, const std::string& outPath,
               const std::string& errPath, std::string& why);

}  // namespace vantrel::test
