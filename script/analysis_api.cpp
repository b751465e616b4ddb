// check(), route(), islands(), diff(), read(), print() and fail(), over the
// model's own check and comparison, on the network as the script has made it.
#include "script/analysis_api.h"

#include <algorithm>
#include <memory>

#include "model/check/check_context.h"
#include "model/check/network_check.h"
#include "model/check/route.h"
#include "model/check/traffic_graph.h"
#include "model/compare/diff_format.h"
#include "model/compare/network_diff.h"
#include "model/ipl_file.h"
#include "script/lua_api.h"
#include "script/lua_state.h"
#include "script/network_api.h"

namespace vantrel::script {

namespace {

// Upvalue 1 is the pointer OpenAnalysisApi binds to each closure, so this works only inside
// functions registered there.
RunHooks& HooksOf(lua_State* L) { return *static_cast<RunHooks*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Leaves one value on the stack, the run's network as kept in the registry; callers pass it
// through CheckNetwork before using it.
void PushRunNetwork(lua_State* L) { lua_getfield(L, LUA_REGISTRYINDEX, "vantrel.run_network"); }

// Expects the table on top of the stack. The push moves it to -2 and lua_setfield pops the value,
// so the table is on top again for the next field.
void SetInteger(lua_State* L, const char* key, lua_Integer value) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
}

void SetString(lua_State* L, const char* key, const std::string& value) {
    // The length is passed along, so a zero byte inside the value does not cut it short.
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
}

// Node `ref` of the network at `network`, as the field `key` of the table on top.
void SetNode(lua_State* L, const char* key, int network, NodeRef ref) {
    // `network` must be an absolute stack index, because a negative one would mean another slot
    // once more values are pushed. A ref of 27 becomes object 2, node 3.
    PushNode(L, network, NodeRefObject(ref), NodeRefNode(ref));
    lua_setfield(L, -2, key);
}

int Check(lua_State* L) {
    LuaState::Of(L).Spend(L, kQuestionInstructions);
    PushRunNetwork(L);
    // Taken as an absolute index, since the result tables pushed later would shift a negative one
    // before PushNode uses it.
    const int network = lua_gettop(L);
    const std::unique_ptr<PathNetwork> net = CheckNetwork(L, network).Snapshot();
    // The qualified name picks the model's check; the unqualified CheckNetwork above takes a Lua
    // stack slot and yields its NetworkSource.
    const check::Findings findings = check::CheckNetwork(*net);
    lua_createtable(L, static_cast<int>(findings.size()), 0);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const check::Finding& finding = findings[i];
        lua_createtable(L, 0, 6);
        SetString(L, "severity", std::string(check::SeverityText(finding.severity)));
        SetString(L, "code", finding.code);
        SetString(L, "message", finding.message);
        SetInteger(L, "object", finding.object);
        SetInteger(L, "node", finding.node);
        // A finding about a whole object or the whole network has no node to hand out, so its `at`
        // stays nil in Lua.
        if (finding.object != check::kNoObject && finding.node != check::kNoNode) {
            PushNode(L, network, finding.object, finding.node);
            lua_setfield(L, -2, "at");
        }
        // Lua sequences start at 1, hence i + 1; the call also pops the finding's table, leaving
        // the list on top.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int Route(lua_State* L) {
    LuaState::Of(L).Spend(L, kQuestionInstructions);
    NetworkSource* fromSource = nullptr;
    NetworkSource* toSource = nullptr;
    const NodeRef from = CheckNode(L, 1, &fromSource);
    const NodeRef to = CheckNode(L, 2, &toSource);
    PushRunNetwork(L);
    const int network = lua_gettop(L);
    NetworkSource& source = CheckNetwork(L, network);
    // A NodeRef is only a number and would name some slot in any network. Comparing the sources by
    // address refuses a node taken from another network, such as one that read() returned.
    if (fromSource != &source || toSource != &source) RaiseError(L, "route takes two nodes of this network");
    const std::unique_ptr<PathNetwork> net = source.Snapshot();
    // Both ends are tested before the search, so the script gets an error naming the unusable node
    // rather than a result with `found` false.
    for (NodeRef end : {from, to}) {
        const std::string problem = check::RouteEndProblem(*net, NodeRefObject(end), NodeRefNode(end));
        if (!problem.empty()) {
            RaiseError(L, "node " + std::to_string(NodeRefObject(end)) + ":" + std::to_string(NodeRefNode(end)) +
                              " carries no traffic: " + problem);
        }
    }
    const check::CheckContext context(*net);
    const check::Route route = check::FindRoute(context.Traffic(), from, to);
    lua_createtable(L, 0, 6);
    lua_pushboolean(L, route.found());
    lua_setfield(L, -2, "found");
    if (route.found()) {
        lua_createtable(L, static_cast<int>(route.nodes.size()), 0);
        for (std::size_t i = 0; i < route.nodes.size(); ++i) {
            PushNode(L, network, NodeRefObject(route.nodes[i]), NodeRefNode(route.nodes[i]));
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        lua_setfield(L, -2, "nodes");
        lua_pushnumber(L, route.length);
        lua_setfield(L, -2, "length");
    } else {
        // Without a route the table carries `nearest`, `across` and `gap` in place of `nodes` and
        // `length`, so a script has to look at `found` first.
        SetNode(L, "nearest", network, route.nearest);
        SetNode(L, "across", network, route.across);
        lua_pushnumber(L, route.gap);
        lua_setfield(L, -2, "gap");
    }
    return 1;
}

int Islands(lua_State* L) {
    LuaState::Of(L).Spend(L, kQuestionInstructions);
    PushRunNetwork(L);
    const int network = lua_gettop(L);
    const std::unique_ptr<PathNetwork> net = CheckNetwork(L, network).Snapshot();
    const check::CheckContext context(*net);
    const check::TrafficGraph& graph = context.Traffic();
    const auto& pieces = graph.components();
    // Each type's largest piece is the rest; every smaller one is an island, as the check says.
    std::vector<int> largest(3, 0);
    for (const auto& piece : pieces) {
        const int type = static_cast<int>(piece.type);
        // The type serves as an index here, so the range test keeps a value such as None (-1) from
        // reaching outside the three entries.
        if (type >= 0 && type < 3) largest[type] = std::max(largest[type], piece.count);
    }
    lua_createtable(L, static_cast<int>(pieces.size()), 0);
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        const int type = static_cast<int>(pieces[c].type);
        lua_createtable(L, 0, 3);
        SetString(L, "type", TypeName(pieces[c].type));
        // The comparison is strict: with pieces of 40, 40 and 7 nodes of one type, only the 7 is
        // an island, and a type's sole piece never is. A type outside 0 to 2 gives false.
        lua_pushboolean(L, type >= 0 && type < 3 && pieces[c].count < largest[type]);
        lua_setfield(L, -2, "island");
        const auto nodes = graph.NodesOf(static_cast<int>(c));
        lua_createtable(L, static_cast<int>(nodes.size()), 0);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            PushNode(L, network, NodeRefObject(nodes[i]), NodeRefNode(nodes[i]));
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        lua_setfield(L, -2, "nodes");
        lua_rawseti(L, -2, static_cast<lua_Integer>(c + 1));
    }
    return 1;
}

// Leaves the new list on top for the caller's lua_setfield. No numbers give an empty table rather
// than nil, so a script can loop over it unconditionally.
void PushNumbers(lua_State* L, const std::vector<int>& numbers) {
    lua_createtable(L, static_cast<int>(numbers.size()), 0);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        lua_pushinteger(L, numbers[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

int Diff(lua_State* L) {
    LuaState::Of(L).Spend(L, kQuestionInstructions);
    NetworkSource& other = CheckNetwork(L, 1);
    PushRunNetwork(L);
    // The run's network is side `a` and the argument side `b`; swapping them would exchange
    // `removed` and `added`. Both snapshots must live until DiffLines below has read them.
    const std::unique_ptr<PathNetwork> a = CheckNetwork(L, -1).Snapshot();
    const std::unique_ptr<PathNetwork> b = other.Snapshot();
    const compare::NetworkDiff diff = compare::DiffNetworks(*a, *b);
    lua_createtable(L, 0, 5);
    lua_pushboolean(L, diff.Same());
    lua_setfield(L, -2, "same");
    PushNumbers(L, diff.removed);
    lua_setfield(L, -2, "removed");
    PushNumbers(L, diff.added);
    lua_setfield(L, -2, "added");
    lua_createtable(L, static_cast<int>(diff.changed.size()), 0);
    for (std::size_t i = 0; i < diff.changed.size(); ++i) {
        // A changed object is given as a pair of numbers, one for each network, since the two need
        // not be equal.
        lua_createtable(L, 0, 2);
        SetInteger(L, "a", diff.changed[i].a);
        SetInteger(L, "b", diff.changed[i].b);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setfield(L, -2, "changed");
    const std::vector<std::string> lines = compare::DiffLines(diff, *a, *b);
    lua_createtable(L, static_cast<int>(lines.size()), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lua_pushlstring(L, lines[i].data(), lines[i].size());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setfield(L, -2, "lines");
    return 1;
}

// The file that `named` stands for: itself when the command line named it,
// else the one the user chose for it (asked once per name in a run).
std::string FileToRead(lua_State* L, RunHooks& hooks, const std::string& named) {
    // The names are compared as plain strings, so "a.ipl" and "./a.ipl" count as different files.
    if (std::find(hooks.readable.begin(), hooks.readable.end(), named) != hooks.readable.end()) return named;
    if (!hooks.chooseFile) {
        RaiseError(L, "read: " + named + " was not named on the command line, so the script may not read it");
    }
    if (const auto found = hooks.chosen.find(named); found != hooks.chosen.end()) return found->second;
    // Only a successful choice is stored. If the user declines and the script catches the error,
    // reading the same name again asks again.
    const std::optional<std::string> chosen = hooks.chooseFile(named);
    if (!chosen) RaiseError(L, "read: no file was chosen for " + named);
    hooks.chosen.emplace(named, *chosen);
    return *chosen;
}

int Read(lua_State* L) {
    LuaState::Of(L).Spend(L, kQuestionInstructions);
    const std::string named = luaL_checkstring(L, 1);
    const std::string path = FileToRead(L, HooksOf(L), named);
    // A network is megabytes outside Lua's heap: a loop of reads must meet the bound.
    LuaState::Of(L).Hold(L, sizeof(PathNetwork));
    auto net = std::make_unique<PathNetwork>();
    ReadOutcome outcome;
    std::string error;
    if (!ReadPathFile(path, *net, ReadRules::Load, nullptr, outcome, error)) {
        // The failed network is freed and its size given back before the error is raised, because
        // nothing after RaiseError would do it. On success the size stays counted and ownership
        // moves to PushReadNetwork.
        net.reset();
        LuaState::Of(L).Release(sizeof(PathNetwork));
        RaiseError(L, "read: " + error);
    }
    PushReadNetwork(L, std::move(net));
    return 1;
}

int Print(lua_State* L) {
    std::string line;
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        std::size_t size = 0;
        // Converts any value, honouring __tostring, and pushes the resulting string. The text is
        // copied before the pop, as the pointer is only good while that string is on the stack.
        // print(1, "a") gives "1", a tab, "a" and a line feed.
        const char* text = luaL_tolstring(L, i, &size);
        if (i > 1) line += '\t';
        line.append(text, size);
        lua_pop(L, 1);
    }
    line += '\n';
    RunHooks& hooks = HooksOf(L);
    // Without a print hook the line is dropped, though the arguments have still been converted.
    if (hooks.print) hooks.print(line);
    return 0;
}

// A finding of the script's own: the run stops, and what it changed stays.
int Fail(lua_State* L) {
    RunHooks& hooks = HooksOf(L);
    // The message first: a wrong one is an error of the script, not a finding.
    std::size_t size = 0;
    const char* text = luaL_optlstring(L, 1, "the script failed", &size);
    hooks.failMessage.assign(text, size);
    // The flag is separate from the Lua error raised below: a pcall in the script can catch that
    // error, but this stays set for whoever reads the hooks.
    hooks.failed = true;
    lua_pushlstring(L, hooks.failMessage.data(), hooks.failMessage.size());
    // lua_error does not return; the return after it only satisfies the function's signature.
    lua_error(L);
    return 0;
}

}  // namespace

// Only the address of `hooks` is stored, so it must outlive every call of these functions. Setting
// the globals replaces earlier ones of the same name, such as the base library's print, so that
// library has to be opened before this runs.
void OpenAnalysisApi(lua_State* L, RunHooks& hooks) {
    const struct {
        const char* name;
        lua_CFunction function;
    } functions[] = {{"check", Check}, {"route", Route}, {"islands", Islands}, {"diff", Diff},
                     {"read", Read},   {"print", Print}, {"fail", Fail}};
    for (const auto& entry : functions) {
        lua_pushlightuserdata(L, &hooks);
        lua_pushcclosure(L, entry.function, 1);
        lua_setglobal(L, entry.name);
    }
}

}  // namespace vantrel::script
