// The sandbox: which of Lua's libraries a script gets, and the two bounds.
#include "script/lua_state.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <utility>

#include "script/bounded_patterns.h"
#include "script/lua_api.h"

namespace vantrel::script {

namespace {

constexpr int kHookEvery = 1000;  // instructions between two looks at the budget

// load() that takes text only: a binary chunk can crash the interpreter.
int LoadText(lua_State* state) {
    const int args = lua_gettop(state);
    if (args >= 3 && !lua_isnil(state, 3) && std::string(luaL_checkstring(state, 3)) != "t") {
        RaiseError(state, "load takes text chunks only (mode \"t\")");
    }
    // The environment only when given: an absent one is not a nil one.
    const int passed = args >= 4 ? 4 : 3;
    lua_settop(state, passed);
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_getfield(state, LUA_REGISTRYINDEX, "vantrel.load");
    lua_insert(state, 1);
    lua_call(state, passed, LUA_MULTRET);
    return lua_gettop(state);
}

// setmetatable() that refuses a finaliser: Lua runs __gc with the count hook
// off, so a looping one would never be stopped. Only a __gc present when the
// metatable is set marks the table, so refusing it here is enough.
int SetMetatableWithoutFinaliser(lua_State* state) {
    if (lua_istable(state, 2) && (lua_pushliteral(state, "__gc"), lua_rawget(state, 2)) != LUA_TNIL) {
        RaiseError(state, "setmetatable: a script's metatable may not have __gc");
    }
    lua_settop(state, 2);
    lua_getfield(state, LUA_REGISTRYINDEX, "vantrel.setmetatable");
    lua_insert(state, 1);
    lua_call(state, 2, 1);
    return 1;
}

// Keeps only `names` of the library table at the top of the stack.
void KeepOnly(lua_State* state, std::initializer_list<const char*> names) {
    lua_newtable(state);
    for (const char* name : names) {
        lua_getfield(state, -2, name);
        lua_setfield(state, -2, name);
    }
    lua_replace(state, -2);
}

}  // namespace

LuaState::LuaState(const Bounds& bounds) : bounds_(bounds) {
    state_ = lua_newstate(&LuaState::Allocate, this);
    if (!state_) throw std::bad_alloc();
    lua_setwarnf(state_, nullptr, nullptr);
    // Found again by the hook and the bindings.
    *static_cast<LuaState**>(lua_getextraspace(state_)) = this;
    OpenSandboxedLibraries();
    lua_sethook(state_, &LuaState::CountHook, LUA_MASKCOUNT, kHookEvery);
}

LuaState::~LuaState() {
    if (state_) lua_close(state_);
}

LuaState& LuaState::Of(lua_State* state) { return **static_cast<LuaState**>(lua_getextraspace(state)); }

std::string LuaState::MemoryMessage() const {
    return "the script went past its memory bound of " + std::to_string(bounds_.memoryBytes >> 20) + " MB";
}

std::string LuaState::BudgetMessage() const {
    return "the script went past its instruction budget of " + std::to_string(bounds_.instructions) + " instructions";
}

void* LuaState::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& lua = *static_cast<LuaState*>(self);
    const std::size_t old = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        lua.used_ -= old;
        return nullptr;
    }
    const Refusal request{block, old, newSize};
    if (newSize > old && newSize - old > lua.bounds_.memoryBytes - lua.used_) {
        lua.memoryRefused_ = true;
        lua.refused_ = request;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (!grown) return nullptr;
    lua.used_ = lua.used_ - old + newSize;
    // Lua collects everything and asks again once before it gives up: the
    // same request granted now means the bound was never passed.
    if (lua.memoryRefused_ && !lua.memoryStopped_ && request == lua.refused_) lua.memoryRefused_ = false;
    return grown;
}

void LuaState::CountHook(lua_State* state, lua_Debug*) {
    LuaState& lua = Of(state);
    if (lua.memoryRefused_) lua.StopForMemory(state);
    lua.counted_ += lua.budgetSpent_ ? 1 : kHookEvery;
    if (lua.counted_ <= lua.bounds_.instructions) return;
    lua.StopForBudget(state);
}

void LuaState::Spend(lua_State* state, std::uint64_t instructions) {
    if (memoryRefused_) StopForMemory(state);
    counted_ += instructions;
    if (counted_ > bounds_.instructions || budgetSpent_) StopForBudget(state);
}

void LuaState::StopForMemory(lua_State* state) {
    // As with the budget: a script that caught the bound's error (pcall)
    // does not run on.
    if (!memoryStopped_) lua_sethook(state, &LuaState::CountHook, LUA_MASKCOUNT, 1);
    memoryStopped_ = true;
    RaiseError(state, MemoryMessage());
}

void LuaState::Hold(lua_State* state, std::size_t bytes) {
    // Lua's collector does not see this memory: the networks no longer
    // referenced are given back first.
    if (bytes > bounds_.memoryBytes - used_) lua_gc(state, LUA_GCCOLLECT);
    if (bytes > bounds_.memoryBytes - used_) {
        memoryRefused_ = true;
        StopForMemory(state);
    }
    used_ += bytes;
}

void LuaState::StopForBudget(lua_State* state) {
    // From now on every instruction raises again, so that a script catching
    // the error (pcall in a loop) cannot run on.
    if (!budgetSpent_) lua_sethook(state, &LuaState::CountHook, LUA_MASKCOUNT, 1);
    budgetSpent_ = true;
    RaiseError(state, BudgetMessage());
}

void LuaState::OpenSandboxedLibraries() {
    lua_State* L = state_;
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    lua_pop(L, 1);
    const struct {
        const char* name;
        lua_CFunction open;
    } libraries[] = {{LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                     {LUA_UTF8LIBNAME, luaopen_utf8}, {LUA_COLIBNAME, luaopen_coroutine}};
    for (const auto& library : libraries) {
        luaL_requiref(L, library.name, library.open, 1);
        lua_pop(L, 1);
    }
    // os keeps only its clocks.
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    KeepOnly(L, {"time", "clock"});
    lua_setglobal(L, LUA_OSLIBNAME);
    // Reading files by name, and loading code other than text, go.
    for (const char* name : {"dofile", "loadfile", "require", "package", "io", "debug"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "load");
    lua_setfield(L, LUA_REGISTRYINDEX, "vantrel.load");
    lua_pushcfunction(L, LoadText);
    lua_setglobal(L, "load");
    lua_getglobal(L, "setmetatable");
    lua_setfield(L, LUA_REGISTRYINDEX, "vantrel.setmetatable");
    lua_pushcfunction(L, SetMetatableWithoutFinaliser);
    lua_setglobal(L, "setmetatable");
    // string.dump makes binary chunks, which nothing here may load.
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    OpenBoundedPatterns(L);
}

void RaiseError(lua_State* state, const std::string& message) {
    // The first frame that is the script's own code names the place.
    lua_Debug frame;
    std::string where;
    for (int level = 0; lua_getstack(state, level, &frame); ++level) {
        lua_getinfo(state, "Sl", &frame);
        if (frame.currentline > 0) {
            where = std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ": ";
            break;
        }
    }
    lua_pushstring(state, (where + message).c_str());
    lua_error(state);
    std::abort();  // lua_error does not return
}

}  // namespace vantrel::script
