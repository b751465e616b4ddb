// The network as a script sees it: `network.objects[g].nodes[n].field`, the
// selection, and the same view over another file's network that read()
// gives. Objects, nodes and the rest are small proxies that name a slot of
// a network, so that a read always shows the value as it is now.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/path_network.h"

struct lua_State;

namespace vantrel::script {

class ScriptEdit;

// A network a script reads, and writes when it is the run's own.
class NetworkSource {
public:
    virtual ~NetworkSource() = default;
    virtual int ObjectCount() const = 0;
    virtual const PathObject& Object(int g) const = 0;
    // Null when the network is read-only (another file's).
    virtual PathObject* Writable(int g) = 0;
    // The whole network as it is now.
    virtual std::unique_ptr<PathNetwork> Snapshot() const = 0;

    // WriteProblem of node_fields; for a field with a range, asked once per
    // value: the range rules build a network of their own for each question.
    std::string WriteProblem(int nameIndex, double value);

private:
    std::map<std::pair<int, double>, std::string> problems_;
};

// Sets the globals `network` and `selection` over the run's edit.
void OpenNetworkApi(lua_State* state, ScriptEdit& edit);
// Pushes a network value that owns `net` (read-only), which the caller has
// held against the memory bound (LuaState::Hold of sizeof(PathNetwork)).
void PushReadNetwork(lua_State* state, std::unique_ptr<PathNetwork> net);
// The network value at `index` (the run's or one read()).
NetworkSource& CheckNetwork(lua_State* state, int index);
// The node proxy at `index`: its source and slot.
NodeRef CheckNode(lua_State* state, int index, NetworkSource** source = nullptr);
// Pushes a proxy of node n of object g of the network value at `networkIndex`.
void PushNode(lua_State* state, int networkIndex, int g, int n);

// "car", "ped", "boat", "none": the type buttons' names.
const char* TypeName(ObjectType type);

// Every name the binding registers, qualified by what holds it ("check",
// "network.objects", "object.type", "node.speed", "selection.current"): the
// reference page is held to this list.
std::vector<std::string> ApiNames();

}  // namespace vantrel::script
