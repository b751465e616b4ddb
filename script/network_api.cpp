// The proxies of the network, its objects and nodes, and the selection.
#include "script/network_api.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "script/command_api.h"
#include "script/lua_api.h"
#include "script/lua_state.h"
#include "script/node_fields.h"
#include "script/script_edit.h"

namespace vantrel::script {

namespace {

// Each name is a key in Lua's registry and also the type tag that luaL_checkudata compares, so a
// proxy of one kind is refused where another is expected.
constexpr char kNetworkMeta[] = "vantrel.network";
constexpr char kObjectsMeta[] = "vantrel.objects";
constexpr char kObjectMeta[] = "vantrel.object";
constexpr char kNodesMeta[] = "vantrel.nodes";
constexpr char kNodeMeta[] = "vantrel.node";
constexpr char kSelectionMeta[] = "vantrel.selection";

// These lists feed ApiNames alone; the index functions below compare against their own literals,
// so a new key has to be added in both places.
constexpr std::array kGlobals = {"network", "selection", "check", "route", "islands", "diff", "read", "print",
                                 "fail", "arg", "command", "commands"};
constexpr std::array kNetworkKeys = {"objects"};
constexpr std::array kObjectKeys = {"type", "nodes", "number"};
constexpr std::array kNodeKeys = {"object", "index"};
constexpr std::array kSelectionKeys = {"current", "nodes"};

struct NetworkBox {
    std::unique_ptr<NetworkSource> source;
};

// Names slot g (and node n) of the network held as the proxy's user value.
struct Proxy {
    // Not owned: it stays valid because the proxy's user value keeps the NetworkBox, and so the
    // source, from being collected.
    NetworkSource* source;
    // Objects count from 1 and nodes from 0. A proxy that needs no object or node number, such as
    // the objects list, carries 0.
    int g;
    int n;
};

// Forwards each call to the edit and keeps no copy; proxies hold slot numbers, not values, and ask
// again at every read.
class EditSource final : public NetworkSource {
public:
    explicit EditSource(ScriptEdit& edit) : edit_(edit) {}
    int ObjectCount() const override { return edit_.ObjectCount(); }
    const PathObject& Object(int g) const override { return edit_.Object(g); }
    PathObject* Writable(int g) override { return &edit_.Writable(g); }
    std::unique_ptr<PathNetwork> Snapshot() const override { return edit_.Snapshot(); }

private:
    ScriptEdit& edit_;
};

class ReadSource final : public NetworkSource {
public:
    // The network is held against the script's memory bound until collected.
    ReadSource(std::unique_ptr<PathNetwork> net, LuaState& lua) : net_(std::move(net)), lua_(lua) {}
    // Returns a charge the constructor does not make: LuaState::Hold must have been called with
    // the same size before. lua_close runs this while the LuaState still exists, so the reference
    // holds.
    ~ReadSource() override { lua_.Release(sizeof(PathNetwork)); }
    int ObjectCount() const override { return net_->objectCount; }
    const PathObject& Object(int g) const override { return net_->objects[g]; }
    PathObject* Writable(int) override { return nullptr; }
    std::unique_ptr<PathNetwork> Snapshot() const override { return std::make_unique<PathNetwork>(*net_); }

private:
    std::unique_ptr<PathNetwork> net_;
    LuaState& lua_;
};

ScriptEdit* EditOf(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "vantrel.edit");
    auto* edit = static_cast<ScriptEdit*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return edit;
}

Proxy& ProxyAt(lua_State* L, int index, const char* meta) { return *static_cast<Proxy*>(luaL_checkudata(L, index, meta)); }

void PushProxy(lua_State* L, const char* meta, int networkIndex, NetworkSource* source, int g, int n) {
    // Made absolute before the new userdata is pushed; -1 would afterwards name that userdata, and
    // the proxy would keep itself instead of its network.
    networkIndex = lua_absindex(L, networkIndex);
    auto* proxy = static_cast<Proxy*>(lua_newuserdatauv(L, sizeof(Proxy), 1));
    *proxy = {source, g, n};
    lua_pushvalue(L, networkIndex);
    lua_setiuservalue(L, -2, 1);
    luaL_setmetatable(L, meta);
}

// A proxy made from another one: the same network.
void PushSibling(lua_State* L, int from, const char* meta, int g, int n) {
    const Proxy proxy = *static_cast<Proxy*>(lua_touserdata(L, from));
    // The network box goes on the stack for PushProxy to read at -1, and is removed from under the
    // new proxy at the end, so just one value is added.
    lua_getiuservalue(L, from, 1);
    PushProxy(L, meta, -1, proxy.source, g, n);
    lua_remove(L, -2);
}

// A float field as the whole number the file would hold; 0 where it has none.
long long WholeOf(float value) {
    // Drops the fraction, so 2.7 gives 2. The bound keeps the cast within long long and below
    // 2^53, where a double still holds every whole number, as NodeNewIndex needs.
    return std::isfinite(value) && std::abs(value) < 9.0e15f ? static_cast<long long>(value) : 0;
}

// Takes real strings only, without converting numbers; anything else gives an empty view that
// matches no key. The view points into Lua's string, so the value must stay on the stack while it
// is used.
std::string_view KeyOf(lua_State* L, int index) {
    std::size_t size = 0;
    const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &size) : nullptr;
    return text ? std::string_view(text, size) : std::string_view();
}

[[noreturn]] void NoSuchField(lua_State* L, const char* what, int key) {
    RaiseError(L, std::string(what) + " has no field '" + std::string(KeyOf(L, key)) + "'");
}

PathObject& WritableObject(lua_State* L, const Proxy& proxy) {
    PathObject* object = proxy.source->Writable(proxy.g);
    if (!object) RaiseError(L, "this network was read from a file and cannot be changed");
    return *object;
}

int NetworkIndex(lua_State* L) {
    NetworkSource& source = CheckNetwork(L, 1);
    if (KeyOf(L, 2) == "objects") {
        PushProxy(L, kObjectsMeta, 1, &source, 0, 0);
        return 1;
    }
    NoSuchField(L, "network", 2);
}

int ObjectsIndex(lua_State* L) {
    const Proxy& objects = ProxyAt(L, 1, kObjectsMeta);
    // Anything but an integer from 1 to ObjectCount reads as nil instead of raising, so ipairs
    // over the objects ends by itself: with 3 objects, index 4 gives nil.
    const lua_Integer g = lua_isinteger(L, 2) ? lua_tointeger(L, 2) : 0;
    if (g < 1 || g > objects.source->ObjectCount()) return 0;
    PushSibling(L, 1, kObjectMeta, static_cast<int>(g), 0);
    return 1;
}

int ObjectsLength(lua_State* L) {
    lua_pushinteger(L, ProxyAt(L, 1, kObjectsMeta).source->ObjectCount());
    return 1;
}

int ObjectIndex(lua_State* L) {
    const Proxy& object = ProxyAt(L, 1, kObjectMeta);
    const std::string_view key = KeyOf(L, 2);
    if (key == "type") {
        lua_pushstring(L, TypeName(object.source->Object(object.g).type));
    } else if (key == "nodes") {
        PushSibling(L, 1, kNodesMeta, object.g, 0);
    } else if (key == "number") {
        lua_pushinteger(L, object.g);
    } else {
        NoSuchField(L, "an object", 2);
    }
    return 1;
}

int ObjectNewIndex(lua_State* L) {
    const Proxy& object = ProxyAt(L, 1, kObjectMeta);
    if (KeyOf(L, 2) != "type") RaiseError(L, "an object's only field a script may set is type");
    const std::string_view name = KeyOf(L, 3);
    // Compares with TypeName, so a type is set by the same word it reads as. The object is asked
    // for only after a match, so a wrong word is reported before a read-only network is.
    for (ObjectType type : {ObjectType::Car, ObjectType::Ped, ObjectType::Boat, ObjectType::None}) {
        if (name == TypeName(type)) {
            WritableObject(L, object).type = type;
            return 0;
        }
    }
    RaiseError(L, "an object's type is \"car\", \"ped\", \"boat\" or \"none\"");
}

int NodesIndex(lua_State* L) {
    const Proxy& nodes = ProxyAt(L, 1, kNodesMeta);
    const lua_Integer n = lua_isinteger(L, 2) ? lua_tointeger(L, 2) : -1;
    // The bound is the slot count, not the live length: in an object with room for more than its 5
    // live nodes, #nodes is 5 and nodes[5] is the first empty slot, which a script can reach to
    // fill.
    if (n < 0 || n >= PathObject::kNodeSlots) return 0;
    PushSibling(L, 1, kNodeMeta, nodes.g, static_cast<int>(n));
    return 1;
}

// The nodes before the first empty slot, as the view and the check count them.
int NodesLength(lua_State* L) {
    const Proxy& nodes = ProxyAt(L, 1, kNodesMeta);
    const PathObject& object = nodes.source->Object(nodes.g);
    // A kind of 0 ends the count even if later slots are filled; the slot bound is tested first,
    // so a full object is not read past its end.
    int live = 0;
    while (live < PathObject::kNodeSlots && object.nodes[live].kind != 0.0f) ++live;
    lua_pushinteger(L, live);
    return 1;
}

int NodeIndex(lua_State* L) {
    const Proxy& node = ProxyAt(L, 1, kNodeMeta);
    const std::string_view key = KeyOf(L, 2);
    if (key == "object") {
        lua_pushinteger(L, node.g);
        return 1;
    }
    if (key == "index") {
        lua_pushinteger(L, node.n);
        return 1;
    }
    const NodeFieldName* field = FindNodeField(key);
    if (!field) NoSuchField(L, "a node", 2);
    const float value = node.source->Object(node.g).nodes[node.n].field(field->field);
    if (field->bit) {
        lua_pushboolean(L, (WholeOf(value) & field->bit) != 0);
    } else if (field->integer && value == static_cast<float>(WholeOf(value))) {
        // A whole value is given as a Lua integer, so 3.0 prints as 3; 2.5, infinities and values
        // too large for WholeOf differ from its result and go out as floats.
        lua_pushinteger(L, static_cast<lua_Integer>(value));
    } else {
        lua_pushnumber(L, value);
    }
    return 1;
}

int NodeNewIndex(lua_State* L) {
    const Proxy& node = ProxyAt(L, 1, kNodeMeta);
    const NodeFieldName* field = FindNodeField(KeyOf(L, 2));
    if (!field) RaiseError(L, "a node has no field '" + std::string(KeyOf(L, 2)) + "' to set");
    double value = 0;
    if (field->bit) {
        if (!lua_isboolean(L, 3)) RaiseError(L, std::string(field->name) + " takes true or false");
        // One bit is changed and the rest kept: with flags 5, clearing bit 4 gives 1 and setting
        // bit 2 gives 7. The result then passes the same check and write as a plain number.
        const float flags = node.source->Object(node.g).nodes[node.n].field(field->field);
        long long bits = WholeOf(flags);
        bits = lua_toboolean(L, 3) ? (bits | field->bit) : (bits & ~static_cast<long long>(field->bit));
        value = static_cast<double>(bits);
    } else {
        int isNumber = 0;
        value = lua_tonumberx(L, 3, &isNumber);
        if (!isNumber || lua_type(L, 3) != LUA_TNUMBER) RaiseError(L, std::string(field->name) + " takes a number");
    }
    // The pointer's distance from the table's start is the name's index, so FindNodeField must
    // return an entry of that same table.
    const std::string problem = node.source->WriteProblem(static_cast<int>(field - NodeFieldNames().data()), value);
    if (!problem.empty()) RaiseError(L, problem);
    WritableObject(L, node).nodes[node.n].field(field->field) = static_cast<float>(value);
    return 0;
}

// Indexing makes a new proxy each time, so without this two reads of one node would compare
// unequal. It serves == only: as table keys, such proxies remain distinct.
int NodeEquals(lua_State* L) {
    const auto* a = static_cast<Proxy*>(luaL_testudata(L, 1, kNodeMeta));
    const auto* b = static_cast<Proxy*>(luaL_testudata(L, 2, kNodeMeta));
    lua_pushboolean(L, a && b && a->source == b->source && a->g == b->g && a->n == b->n);
    return 1;
}

int NodeText(lua_State* L) {
    const Proxy& node = ProxyAt(L, 1, kNodeMeta);
    lua_pushstring(L, ("node " + std::to_string(node.g) + ":" + std::to_string(node.n)).c_str());
    return 1;
}

// The run's own network, at the registry's "vantrel.run_network".
void PushRunNetwork(lua_State* L) { lua_getfield(L, LUA_REGISTRYINDEX, "vantrel.run_network"); }

NodeRef RunNode(lua_State* L, int index) {
    NetworkSource* source = nullptr;
    const NodeRef ref = CheckNode(L, index, &source);
    PushRunNetwork(L);
    const bool own = &CheckNetwork(L, -1) == source;
    lua_pop(L, 1);
    if (!own) RaiseError(L, "the selection takes nodes of this network only");
    return ref;
}

int SelectionIndex(lua_State* L) {
    ScriptEdit& edit = *EditOf(L);
    const std::string_view key = KeyOf(L, 2);
    PushRunNetwork(L);
    const int network = lua_gettop(L);
    if (key == "current") {
        const Selection current = edit.Current();
        // Selection numbers outside the network read as nil; a proxy made from them would index
        // past the arrays at its first read.
        if (current.selectedObject < 1 || current.selectedObject > edit.ObjectCount() || current.selectedNode < 0 ||
            current.selectedNode >= PathObject::kNodeSlots) {
            lua_pushnil(L);
        } else {
            PushNode(L, network, current.selectedObject, current.selectedNode);
        }
        return 1;
    }
    if (key == "nodes") {
        const std::vector<NodeRef>& refs = edit.Nodes().Refs();
        // A new table of new proxies at each read: writing selection.nodes[1] changes just that
        // copy, and the selection follows only when a whole list is assigned.
        lua_createtable(L, static_cast<int>(refs.size()), 0);
        for (std::size_t i = 0; i < refs.size(); ++i) {
            PushNode(L, network, NodeRefObject(refs[i]), NodeRefNode(refs[i]));
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    }
    NoSuchField(L, "selection", 2);
}

int SelectionNewIndex(lua_State* L) {
    ScriptEdit& edit = *EditOf(L);
    const std::string_view key = KeyOf(L, 2);
    if (key == "current") {
        if (lua_isnil(L, 3)) {
            edit.SetCurrent(Selection{});
        } else {
            const NodeRef ref = RunNode(L, 3);
            edit.SetCurrent(Selection{NodeRefObject(ref), NodeRefNode(ref)});
        }
        return 0;
    }
    if (key == "nodes") {
        luaL_checktype(L, 3, LUA_TTABLE);
        std::vector<NodeRef> refs;
        const lua_Integer count = luaL_len(L, 3);
        // All entries are checked before SetNodes is reached, so a bad one raises with the old
        // selection still in place.
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_geti(L, 3, i);
            refs.push_back(RunNode(L, -1));
            lua_pop(L, 1);
        }
        edit.SetNodes(NodeSet(std::move(refs)));
        return 0;
    }
    RaiseError(L, "selection has no field '" + std::string(key) + "' to set");
}

int ReadOnly(lua_State* L) { RaiseError(L, "this value cannot be set"); }

int CollectNetwork(lua_State* L) {
    // Lua frees the userdata's bytes but runs no destructor; this one deletes the source and, for
    // a read network, returns its memory charge.
    static_cast<NetworkBox*>(lua_touserdata(L, 1))->~NetworkBox();
    return 0;
}

void MakeMeta(lua_State* L, const char* name, std::initializer_list<std::pair<const char*, lua_CFunction>> methods) {
    luaL_newmetatable(L, name);
    for (const auto& [event, function] : methods) {
        lua_pushcfunction(L, function);
        lua_setfield(L, -2, event);
    }
    lua_pushboolean(L, false);  // getmetatable() says nothing, setmetatable() refuses
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
}

void PushNetworkBox(lua_State* L, std::unique_ptr<NetworkSource> source) {
    auto* box = static_cast<NetworkBox*>(lua_newuserdatauv(L, sizeof(NetworkBox), 0));
    // Built before the metatable is set, because setting it is what marks the userdata for __gc,
    // and CollectNetwork must find a finished box.
    new (box) NetworkBox{std::move(source)};
    luaL_setmetatable(L, kNetworkMeta);
}

}  // namespace

std::string NetworkSource::WriteProblem(int nameIndex, double value) {
    const NodeFieldName& field = NodeFieldNames()[nameIndex];
    // Fields with no range are answered at once; for the others the answer is kept, so a value
    // written to many nodes is looked up rather than checked anew.
    if (!HasRange(field)) return script::WriteProblem(field, value);
    const auto key = std::pair{nameIndex, value};
    auto found = problems_.find(key);
    if (found == problems_.end()) {
        if (problems_.size() >= 4096) problems_.clear();  // a script writing ever new spawn rates
        found = problems_.emplace(key, script::WriteProblem(field, value)).first;
    }
    return found->second;
}

const char* TypeName(ObjectType type) {
    switch (type) {
        case ObjectType::Car: return "car";
        case ObjectType::Ped: return "ped";
        case ObjectType::Boat: return "boat";
        case ObjectType::None: break;
    }
    // None and any number that is no listed type both read as "none".
    return "none";
}

void OpenNetworkApi(lua_State* L, ScriptEdit& edit) {
    // The metatables come first: luaL_setmetatable finds them by name, and the network box needs
    // its __gc in place before it is made.
    MakeMeta(L, kNetworkMeta, {{"__index", NetworkIndex}, {"__newindex", ReadOnly}, {"__gc", CollectNetwork}});
    MakeMeta(L, kObjectsMeta, {{"__index", ObjectsIndex}, {"__newindex", ReadOnly}, {"__len", ObjectsLength}});
    MakeMeta(L, kObjectMeta, {{"__index", ObjectIndex}, {"__newindex", ObjectNewIndex}});
    MakeMeta(L, kNodesMeta, {{"__index", NodesIndex}, {"__newindex", ReadOnly}, {"__len", NodesLength}});
    MakeMeta(L, kNodeMeta,
             {{"__index", NodeIndex}, {"__newindex", NodeNewIndex}, {"__eq", NodeEquals}, {"__tostring", NodeText}});
    MakeMeta(L, kSelectionMeta, {{"__index", SelectionIndex}, {"__newindex", SelectionNewIndex}});

    // Held as a bare pointer, so the edit must outlive the Lua state.
    lua_pushlightuserdata(L, &edit);
    lua_setfield(L, LUA_REGISTRYINDEX, "vantrel.edit");
    PushNetworkBox(L, std::make_unique<EditSource>(edit));
    // setfield and setglobal each pop one copy. The registry's one stays when a script assigns to
    // `network`, so the ownership checks still find the run's network.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, "vantrel.run_network");
    lua_setglobal(L, "network");
    // Holds no data: the selection lives in the edit, which the methods find through the registry.
    lua_newuserdatauv(L, 0, 0);
    luaL_setmetatable(L, kSelectionMeta);
    lua_setglobal(L, "selection");
}

void PushReadNetwork(lua_State* L, std::unique_ptr<PathNetwork> net) {
    PushNetworkBox(L, std::make_unique<ReadSource>(std::move(net), LuaState::Of(L)));
}

NetworkSource& CheckNetwork(lua_State* L, int index) {
    return *static_cast<NetworkBox*>(luaL_checkudata(L, index, kNetworkMeta))->source;
}

NodeRef CheckNode(lua_State* L, int index, NetworkSource** source) {
    auto* proxy = static_cast<Proxy*>(luaL_testudata(L, index, kNodeMeta));
    if (!proxy) RaiseError(L, "a node was expected, such as network.objects[1].nodes[0]");
    if (source) *source = proxy->source;
    return MakeNodeRef(proxy->g, proxy->n);
}

void PushNode(lua_State* L, int networkIndex, int g, int n) {
    PushProxy(L, kNodeMeta, networkIndex, &CheckNetwork(L, networkIndex), g, n);
}

std::vector<std::string> ApiNames() {
    std::vector<std::string> names(kGlobals.begin(), kGlobals.end());
    for (const char* key : kNetworkKeys) names.push_back(std::string("network.") + key);
    for (const char* key : kObjectKeys) names.push_back(std::string("object.") + key);
    // Node fields and commands come from their own tables and need no upkeep here, unlike the
    // fixed lists.
    for (const NodeFieldName& field : NodeFieldNames()) names.push_back(std::string("node.") + field.name);
    for (const char* key : kNodeKeys) names.push_back(std::string("node.") + key);
    for (const char* key : kSelectionKeys) names.push_back(std::string("selection.") + key);
    for (std::string& name : CommandApiNames()) names.push_back(std::move(name));
    return names;
}

}  // namespace vantrel::script
