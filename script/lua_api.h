// Lua 5.4's C API, from Debian's build of Lua as C++ (liblua5.4-c++): its
// errors unwind as C++ exceptions, so our destructors run when a script's
// error passes through a binding. Bindings must therefore never catch (...).
#pragma once

#include <lua.hpp>
