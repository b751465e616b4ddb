// string.find, match, gmatch and gsub whose matching counts against the
// instruction budget, in place of Lua's own, which nothing can stop.
#pragma once

struct lua_State;

namespace vantrel::script {

// Replaces the four in the string table (and so in strings' methods).
void OpenBoundedPatterns(lua_State* state);

}  // namespace vantrel::script
