// RunProgram through posix_spawn.
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vantrel::test {

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& out_path, const std::string& err_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers into the strings of `all`, which must not grow or go away before the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Stays -1 unless the child starts and exits by itself.
    int result = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // WEXITSTATUS means something only after a normal exit, hence the test first. An exit with
        // 3 gives 3, while an end by signal leaves -1.
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
    }
    // Released after both outcomes, since the actions were initialised whether or not the spawn
    // worked.
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

}  // namespace vantrel::test
