// A Lua state for scripts that modders share: only the libraries that cannot
// reach the machine (no io, no os but its clock, no debug, no loading of
// native modules or binary chunks), and two bounds, on the instructions run
// and on the memory held, past which the script is stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace vantrel::script {

struct Bounds {
    std::uint64_t instructions = 200'000'000;
    std::size_t memoryBytes = 64u << 20;
};

class LuaState {
public:
    explicit LuaState(const Bounds& bounds);
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* get() const { return state_; }
    const Bounds& bounds() const { return bounds_; }
    // Whether the memory bound refused an allocation or the instruction
    // budget ran out since the state was made.
    bool MemoryRefused() const { return memoryRefused_; }
    bool BudgetSpent() const { return budgetSpent_; }
    // What the script went past, for the message that stops it.
    std::string MemoryMessage() const;
    std::string BudgetMessage() const;
    // Counts `instructions` of work done outside Lua's own loop (the pattern
    // matcher, the editor's commands) against the budget; raises the
    // budget's error on `state` once it is spent.
    void Spend(lua_State* state, std::uint64_t instructions);
    // Memory the script holds outside Lua's heap (a network read() gave)
    // counts against the bound too; Hold raises the bound's error on `state`
    // when `bytes` more would go past it.
    void Hold(lua_State* state, std::size_t bytes);
    void Release(std::size_t bytes) { used_ -= bytes; }

    // The state that runs a script of ours (set by the constructor).
    static LuaState& Of(lua_State* state);

private:
    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountHook(lua_State* state, lua_Debug* debug);
    [[noreturn]] void StopForBudget(lua_State* state);
    [[noreturn]] void StopForMemory(lua_State* state);
    void OpenSandboxedLibraries();

    Bounds bounds_;
    std::size_t used_ = 0;
    std::uint64_t counted_ = 0;
    // The last allocation the bound refused, to know Lua's second try of it.
    struct Refusal {
        void* block = nullptr;
        std::size_t oldSize = 0, newSize = 0;
        bool operator==(const Refusal&) const = default;
    };
    Refusal refused_;
    bool memoryRefused_ = false;
    bool memoryStopped_ = false;  // the bound's error raised: every instruction raises it again
    bool budgetSpent_ = false;
    lua_State* state_ = nullptr;
};

// Raises a Lua error whose message starts with the file and line of the
// script's code that called into us ("town.lua:12: "), not of our C function.
[[noreturn]] void RaiseError(lua_State* state, const std::string& message);

}  // namespace vantrel::script
