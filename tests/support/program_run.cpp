#include "tests/support/program_run.h"

#include "tests/support/temp_folder.h"

namespace vantrel::test {

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& outPath) {
    // Files rather than pipes: a program that writes much can never block on us.
    const TempFolder folder;
    const std::string out = outPath.empty() ? folder.File("stdout") : outPath;
    const std::string err = folder.File("stderr");
    ProgramRun run;
    std::string why;
    run.status = RunToFiles(program, args, out, err, why);
    if (run.status == -1) {
        run.err = "cannot run " + program + ": " + why;
        return run;
    }
    if (outPath.empty()) run.out = ReadWhole(out);
    run.err = ReadWhole(err);
    return run;
}

}  // namespace vantrel::test
