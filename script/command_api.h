// The editor's commands by name, as the menus run them: command(name, input)
// and the `commands` table, on the network as the script has made it so far.
#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace vantrel::script {

class ScriptEdit;

// Sets the globals `command` and `commands` over the run's edit.
void OpenCommandApi(lua_State* state, ScriptEdit& edit);

// `command("join-near-ends")` for each command of the table, as the
// reference page heads their entries.
std::vector<std::string> CommandApiNames();

// What one command counts as against the instruction budget: it copies and
// compares the whole table, which costs as much time as this many of Lua's.
inline constexpr unsigned long long kCommandInstructions = 100'000;

}  // namespace vantrel::script
