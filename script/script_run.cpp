#include "script/script_run.h"

#include <new>
#include <string_view>
#include <utility>

#include "edit/path_document.h"
#include "script/analysis_api.h"
#include "script/c_locale.h"
#include "script/command_api.h"
#include "script/lua_api.h"
#include "script/network_api.h"
#include "script/script_edit.h"

namespace vantrel::script {

namespace {

void SetArgs(lua_State* L, const std::string& scriptName, const std::vector<std::string>& args) {
    lua_createtable(L, static_cast<int>(args.size()), 1);
    lua_pushstring(L, scriptName.c_str());
    lua_rawseti(L, -2, 0);
    for (std::size_t i = 0; i < args.size(); ++i) {
        lua_pushlstring(L, args[i].data(), args[i].size());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setglobal(L, "arg");
}

struct Run {
    ScriptEdit* edit;
    RunHooks* hooks;
    const ScriptSource* source;
    const ScriptOptions* options;
};

// The globals, made in protected mode: the memory bound holds here too.
int SetUp(lua_State* L) {
    const Run& run = *static_cast<const Run*>(lua_touserdata(L, 1));
    OpenNetworkApi(L, *run.edit);
    OpenAnalysisApi(L, *run.hooks);
    OpenCommandApi(L, *run.edit);
    SetArgs(L, run.source->name, run.options->args);
    return 0;
}

std::string ErrorText(lua_State* L, const LuaState& lua, int status) {
    if (status == LUA_ERRMEM || lua.MemoryRefused()) return lua.MemoryMessage();
    // A C++ exception of ours that Lua caught leaves no message.
    if (status != LUA_ERRRUN && status != LUA_ERRSYNTAX && status != LUA_ERRERR) return "the script's run failed inside the editor";
    const char* text = lua_tostring(L, -1);
    return text ? text : "the script raised an error that is no text";
}

// The text Lua compiles: as Lua's own loader does for a file, without a
// UTF-8 byte order mark (Notepad's) and with a first line of "#" (#!/usr/bin/lua)
// left blank, so that the line numbers stay.
std::string_view ChunkText(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!text.empty() && text.front() == '#') {
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return text;
}

bool IsFailMessage(lua_State* L, const RunHooks& hooks) {
    if (lua_type(L, -1) != LUA_TSTRING) return false;
    std::size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    return std::string_view(text, size) == hooks.failMessage;
}

}  // namespace

std::string StepName(const std::string& scriptPath) {
    const std::size_t slash = scriptPath.find_last_of("/\\");
    return slash == std::string::npos ? scriptPath : scriptPath.substr(slash + 1);
}

ScriptResult RunScript(PathDocument& document, const ScriptSource& source, const ScriptOptions& options) {
    ScriptEdit edit(document);
    RunHooks hooks;
    hooks.readable = options.readable;
    hooks.chooseFile = options.chooseFile;
    hooks.print = options.print;
    ScriptResult result;
    {
        const CLocaleScope numbers;
        LuaState lua(options.bounds);
        lua_State* L = lua.get();
        // Setting up can run out of memory too; that is an error of the run.
        lua_pushcfunction(L, SetUp);
        Run run{&edit, &hooks, &source, &options};
        lua_pushlightuserdata(L, &run);
        int status = lua_pcall(L, 1, 0, 0);
        // Named by its file name alone: Lua shortens longer names from the front.
        if (status == LUA_OK) {
            const std::string chunk = std::string("@").append(StepName(source.name));
            const std::string_view text = ChunkText(source.text);
            status = luaL_loadbufferx(L, text.data(), text.size(), chunk.c_str(), "t");
        }
        if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
        // A bound's error the script caught still ends the run, even when
        // the script ended before the count hook could raise it again.
        if (status == LUA_OK && (lua.MemoryRefused() || lua.BudgetSpent())) {
            return {ScriptStatus::Error, lua.MemoryRefused() ? lua.MemoryMessage() : lua.BudgetMessage()};
        }
        // A fail the script caught and then another error is that error.
        const bool endedByFail = status == LUA_OK || (status == LUA_ERRRUN && IsFailMessage(L, hooks));
        if (hooks.failed && endedByFail && !lua.MemoryRefused() && !lua.BudgetSpent()) {
            result = {ScriptStatus::Failed, hooks.failMessage};
        } else if (status != LUA_OK) {
            return {ScriptStatus::Error, ErrorText(L, lua, status)};
        }
    }
    edit.Commit(StepName(source.name));
    return result;
}

}  // namespace vantrel::script
