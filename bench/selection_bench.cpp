// The set of selected nodes on the capacity-size network, each to be read as
// a ratio to Frame/Batched of the same run (a bulk action should cost less
// than one frame): a box over the whole network, one field written to 5,000
// selected nodes as one step, and 1,000 objects copied as text and pasted
// back (each paste then undone, so every round pastes into the same network).
// Select a whole network and write 5,000 nodes: at capacity.
#include <benchmark/benchmark.h>

#include <memory>

#include "edit/path_clipboard.h"
#include "edit/path_document.h"
#include "edit/selection_queries.h"
#include "tools/capacity/capacity_network.h"

namespace {

using namespace vantrel;

std::unique_ptr<PathDocument> CapacityDocument() {
    auto document = std::make_unique<PathDocument>();
    document->Rewrite([](PathNetwork& net, Selection&) { capacity::FillCapacityNetwork(net, 1); });
    DisplaySwitches all;
    all.pedsVisible = all.boatsVisible = true;
    document->SetSwitches(all);
    return document;
}

void SelectionBoxAll(benchmark::State& state) {
    auto document = CapacityDocument();
    for (auto _ : state) {
        document->SetSelectedNodes(NodesInBox(document->Network(), document->Switches(), -1e9f, -1e9f, 1e9f, 1e9f));
        state.PauseTiming();
        document->SetSelectedNodes({});
        state.ResumeTiming();
    }
    document->SetSelectedNodes(NodesInBox(document->Network(), document->Switches(), -1e9f, -1e9f, 1e9f, 1e9f));
    state.counters["nodes"] = static_cast<double>(document->SelectedNodes().Size());
}

void SelectionModifyMany(benchmark::State& state) {
    auto document = CapacityDocument();
    std::vector<NodeRef> refs = ShownNodes(document->Network(), document->Switches()).Refs();
    refs.resize(std::min<std::size_t>(refs.size(), 5000));
    const NodeSet set(refs);
    FieldWrite write;
    write.write[kFieldFlag3] = true;
    float speed = 0;
    for (auto _ : state) {
        write.values.flag3 = speed = speed == 0 ? 2.0f : 0.0f;
        document->ModifyNodes(set, write);
    }
    state.counters["nodes"] = static_cast<double>(set.Size());
}

void ClipboardCopyPaste(benchmark::State& state) {
    // The game's tables (9,650 inner nodes, 1,024 car and boat objects) leave
    // no room to paste 1,000 objects of twelve nodes into a full network, so
    // the network is 1,000 two-node objects, two fifths cars, and the paste
    // of all of them still fits.
    PathDocument document;
    document.Rewrite([](PathNetwork& net, Selection&) {
        for (int g = 1; g <= 1000; ++g) {
            PathObject& object = net.objects[g];
            object.type = g % 5 < 2 ? ObjectType::Car : ObjectType::Ped;
            const float x = static_cast<float>(g % 40) * 80 - 1600, y = static_cast<float>(g / 40) * 80 - 1000;
            object.nodes[0] = PathNode{1, -1, 0, x, y, 9, 0, 1, 1, 0, 0, 1};
            object.nodes[1] = PathNode{1, 0, 0, x + 40, y + 20, 9, 0, 1, 1, 0, 0, 1};
        }
        net.objectCount = 1000;
    });
    std::vector<int> objects;
    for (int g = 1; g <= 1000; ++g) objects.push_back(g);
    for (auto _ : state) {
        const std::string text = CopiedText(document.Network(), objects);
        const std::vector<PathObject> copied = ObjectsFromText(text);
        const std::string refusal = document.PasteObjects(copied, 10, 10);
        state.PauseTiming();
        if (!refusal.empty()) {
            state.SkipWithError(refusal.c_str());
            break;
        }
        document.Undo();
        state.ResumeTiming();
    }
}

BENCHMARK(SelectionBoxAll)->Name("Selection/BoxAll")->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionModifyMany)->Name("Selection/ModifyMany")->Unit(benchmark::kMillisecond);
BENCHMARK(ClipboardCopyPaste)->Name("Clipboard/CopyPaste")->Unit(benchmark::kMillisecond);

}  // namespace
