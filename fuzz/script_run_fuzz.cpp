// Fuzzes the script runner with arbitrary chunks on a small network, in the
// sandbox, with small bounds: nothing may crash or run away, a run that ends
// in an error leaves the document as it was with no step, and a run that
// ends well is one step that Undo takes back to the network as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "edit/path_document.h"
#include "script/script_run.h"

namespace {

using vantrel::PathDocument;
using vantrel::PathNetwork;

void Fail(const char* what) {
    std::fprintf(stderr, "script_run_fuzz: %s\n", what);
    std::abort();
}

// Three objects of distinct values, one of each type, with a node selected.
void MakeNetwork(PathDocument& document) {
    document.Rewrite([](PathNetwork& net, vantrel::Selection& selection) {
        const vantrel::ObjectType types[] = {vantrel::ObjectType::Car, vantrel::ObjectType::Ped,
                                             vantrel::ObjectType::Boat};
        for (int g = 1; g <= 3; ++g) {
            vantrel::PathObject& object = net.objects[g];
            object.type = types[g - 1];
            const int size = 5 - g;
            for (int i = 0; i < size; ++i) {
                vantrel::PathNode& node = object.nodes[i];
                node.kind = (i == 0 || i == size - 1) ? 1 : 2;
                node.nextNode = i == size - 1 ? -1 : i + 1;
                node.x = static_cast<float>(20 * g + 3 * i);
                node.y = static_cast<float>(7 * i - 10 * g);
                node.flag1 = static_cast<float>(i % 3);
                node.flag5 = 0.5f;
            }
        }
        net.objectCount = 3;
        selection = vantrel::Selection{1, 1};
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PathDocument document;
    MakeNetwork(document);
    const auto before = std::make_unique<PathNetwork>(document.Network());
    vantrel::script::ScriptOptions options;
    // Small bounds, so that a loop or a bomb is stopped within milliseconds.
    options.bounds.instructions = 2'000'000;
    options.bounds.memoryBytes = 8u << 20;
    options.args = {"one", "2"};
    options.print = [](const std::string&) {};
    const vantrel::script::ScriptResult result = vantrel::script::RunScript(
        document, {"fuzz.lua", std::string(reinterpret_cast<const char*>(data), size)}, options);

    const bool same = std::memcmp(before.get(), &document.Network(), sizeof(PathNetwork)) == 0;
    if (result.status == vantrel::script::ScriptStatus::Error) {
        if (!same) Fail("a run that ended in an error changed the network");
        if (!document.UndoName().empty()) Fail("a run that ended in an error left an undo step");
        if (result.message.empty()) Fail("an error without a message");
        return 0;
    }
    if (!same) {
        if (document.UndoName() != "fuzz.lua") Fail("a run's change is not one step named for the script");
        if (!document.Undo()) Fail("the run's step does not undo");
        if (std::memcmp(before.get(), &document.Network(), sizeof(PathNetwork)) != 0) {
            Fail("undoing the run does not give the network back");
        }
        if (document.Undo()) Fail("a run made more than one step");
    }
    return 0;
}
