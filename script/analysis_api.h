// What a script asks of a network beside its fields: the check's findings,
// routes and islands, a comparison with another network, another file's
// network, and the run's own print and fail.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace vantrel::script {

struct RunHooks {
    // Only these files may read() take: those named on the command line or
    // chosen in a dialog.
    std::vector<std::string> readable;
    // Asks the user for the file a name stands for (the editor's dialog);
    // unset on the command line. What was chosen for a name holds for the run.
    std::function<std::optional<std::string>(const std::string& named)> chooseFile;
    std::map<std::string, std::string> chosen;
    std::function<void(const std::string&)> print;
    // Set by fail(message).
    bool failed = false;
    std::string failMessage;
};

// What one check, route, islands, diff or read counts against the
// instruction budget: each is work of a whole network done outside Lua's loop.
inline constexpr unsigned long long kQuestionInstructions = 100'000;

// Sets the globals check, route, islands, diff, read, print and fail.
void OpenAnalysisApi(lua_State* state, RunHooks& hooks);

}  // namespace vantrel::script
