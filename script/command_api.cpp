// command() over edit/'s command table: the input a command takes read from
// a Lua table, its result given back as a table, a refusal as nil and the
// line the status bar would show, as Lua's own functions report failures.
#include "script/command_api.h"

#include <memory>
#include <string_view>

#include "edit/command_table.h"
#include "script/lua_api.h"
#include "script/lua_state.h"
#include "script/network_api.h"
#include "script/node_fields.h"
#include "script/script_edit.h"

namespace vantrel::script {

namespace {

// The run's own clipboard: what Copy, Cut and Duplicate gave, which Paste
// takes when the script names no text. The system's stays untouched.
struct CommandRun {
    // Not owned; it must outlive the Lua state, since command() uses it at each call.
    ScriptEdit* edit;
    std::string clipboard;
};

// The __gc of the userdata made in OpenCommandApi: Lua frees the bytes itself but runs no C++
// destructor, so the string has to be destroyed here.
int CollectRun(lua_State* L) {
    static_cast<CommandRun*>(lua_touserdata(L, 1))->~CommandRun();
    return 0;
}

// A node of the run's own network, at `index`.
NodeRef RunNodeAt(lua_State* L, int index) {
    NetworkSource* source = nullptr;
    const NodeRef ref = CheckNode(L, index, &source);
    lua_getfield(L, LUA_REGISTRYINDEX, "vantrel.run_network");
    // A node of a network from read() has another source; its object and node numbers would name
    // unrelated slots in the edited network.
    const bool own = &CheckNetwork(L, -1) == source;
    lua_pop(L, 1);
    if (!own) RaiseError(L, "command takes nodes of this network only");
    return ref;
}

float NumberField(lua_State* L, int index, const char* key) {
    lua_getfield(L, index, key);  // through __index too: a node gives its x and y
    // Tested by type because lua_tonumber would also take a string such as "10".
    if (lua_type(L, -1) != LUA_TNUMBER) RaiseError(L, std::string("command: at takes x and y as numbers"));
    const float value = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

// input.set = {speed = 2, spawn_rate = 0.5}: Modify's fields, as the node
// editor's boxes take them.
FieldWrite ReadWrite(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TTABLE);
    FieldWrite write;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // Tested before lua_tostring, which turns a number key into a string in place and would
        // make lua_next lose its position.
        if (lua_type(L, -2) != LUA_TSTRING) RaiseError(L, "command: set takes fields by name, such as speed = 2");
        const std::string name = lua_tostring(L, -2);
        const NodeFieldName* field = FindNodeField(name);
        if (!field) RaiseError(L, "command: a node has no field '" + name + "' to set");
        if (field->bit) RaiseError(L, "command: modify writes whole fields: set flags instead of " + name);
        // A table holds a key once, so this is met when two different names stand for one field;
        // without it the result would hang on lua_next's unspecified order.
        if (write.write[field->field]) RaiseError(L, "command: set names the field of " + name + " twice");
        if (lua_type(L, -1) != LUA_TNUMBER) RaiseError(L, name + " takes a number");
        const double value = lua_tonumber(L, -1);
        const std::string problem = WriteProblem(*field, value);
        if (!problem.empty()) RaiseError(L, problem);
        write.write[field->field] = true;
        write.values.field(field->field) = static_cast<float>(value);
        lua_pop(L, 1);
    }
    return write;
}

// Overwrites in input only what the table names, leaving the defaults Command put there. An
// unknown key raises, so a misspelt one is not passed over.
void ReadInput(lua_State* L, int index, CommandInput& input) {
    luaL_checktype(L, index, LUA_TTABLE);
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        const int value = lua_gettop(L);
        // A key that is no string becomes "", matches none of the names and ends in the last
        // branch, which reports its type instead.
        const std::string_view key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
        if (key == "text") {
            if (lua_type(L, value) != LUA_TSTRING) RaiseError(L, "command: text takes a path section's text");
            std::size_t size = 0;
            const char* text = lua_tolstring(L, value, &size);
            input.clipboard.assign(text, size);
        } else if (key == "at") {
            if (!lua_istable(L, value) && !lua_isuserdata(L, value)) {
                RaiseError(L, "command: at takes a place, such as {x = 10, y = 20} or a node");
            }
            input.pointer = WorldPoint{NumberField(L, value, "x"), NumberField(L, value, "y"), 0};
        } else if (key == "nodes") {
            luaL_checktype(L, value, LUA_TTABLE);
            std::vector<NodeRef> refs;
            const lua_Integer count = luaL_len(L, value);
            for (lua_Integer i = 1; i <= count; ++i) {
                lua_geti(L, value, i);
                refs.push_back(RunNodeAt(L, -1));
                lua_pop(L, 1);
            }
            input.nodes = NodeSet(std::move(refs));
        } else if (key == "set") {
            input.write = ReadWrite(L, value);
        } else if (key == "from" || key == "to") {
            const NodeRef ref = RunNodeAt(L, value);
            (key == "from" ? input.from : input.to) = commands::RouteEnd{NodeRefObject(ref), NodeRefNode(ref)};
        } else {
            RaiseError(L, "command: the input takes text, at, nodes, set, from and to, not '" +
                              std::string(lua_type(L, -2) == LUA_TSTRING ? key : luaL_typename(L, -2)) + "'");
        }
        // Drops the value and leaves the key on top, where lua_next expects it.
        lua_settop(L, value - 1);
    }
}

int Command(lua_State* L) {
    CommandRun& run = *static_cast<CommandRun*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::string name = luaL_checkstring(L, 1);
    const EditorCommand* command = FindEditorCommand(name);
    if (!command) RaiseError(L, "command: there is no command '" + name + "' (the commands table lists them)");
    CommandInput input;
    // The defaults come first and ReadInput replaces them: without a text the command gets the
    // run's clipboard, while a given text counts for this call and is not itself stored in run.
    input.clipboard = run.clipboard;
    input.nodes = run.edit->Nodes();  // Modify writes the set unless told other nodes
    if (!lua_isnoneornil(L, 2)) ReadInput(L, 2, input);
    // Charged before the work, so a script whose budget is spent stops here with the network
    // untouched by this command.
    LuaState::Of(L).Spend(L, kCommandInstructions);
    const CommandResult result = run.edit->RunCommand(*command, input);
    // A command that gives no text leaves the last copied one for a later Paste.
    if (!result.clipboard.empty()) run.clipboard = result.clipboard;
    if (!result.done) {
        lua_pushnil(L);
        const std::string why = result.note.empty() ? std::string(command->caption) + " did nothing." : result.note;
        lua_pushlstring(L, why.data(), why.size());
        return 2;
    }
    lua_createtable(L, 0, 3);
    lua_pushlstring(L, result.note.data(), result.note.size());
    lua_setfield(L, -2, "note");
    lua_pushinteger(L, result.count);
    lua_setfield(L, -2, "count");
    if (!result.clipboard.empty()) {
        lua_pushlstring(L, result.clipboard.data(), result.clipboard.size());
        lua_setfield(L, -2, "text");
    }
    return 1;
}

}  // namespace

void OpenCommandApi(lua_State* L, ScriptEdit& edit) {
    auto* run = static_cast<CommandRun*>(lua_newuserdatauv(L, sizeof(CommandRun), 0));
    // Lua hands out raw bytes, so the object is built in place, and the metatable with __gc is set
    // only after that; CollectRun must not meet an unbuilt one.
    new (run) CommandRun{&edit, {}};
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectRun);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // The closure takes the userdata off the stack as its upvalue; that is what keeps the run's
    // clipboard alive until command itself is collected.
    lua_pushcclosure(L, Command, 1);
    lua_setglobal(L, "command");

    // Maps each name to its caption. It is only a listing: Command looks names up in the C++
    // table, so a script that edits this one adds or removes no command.
    lua_createtable(L, 0, static_cast<int>(EditorCommands().size()));
    for (const EditorCommand& command : EditorCommands()) {
        lua_pushlstring(L, command.caption.data(), command.caption.size());
        lua_setfield(L, -2, std::string(command.name).c_str());
    }
    lua_setglobal(L, "commands");
}

std::vector<std::string> CommandApiNames() {
    std::vector<std::string> names;
    for (const EditorCommand& command : EditorCommands()) {
        names.push_back("command(\"" + std::string(command.name) + "\")");
    }
    return names;
}

}  // namespace vantrel::script
