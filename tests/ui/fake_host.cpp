/*
 * Backs the fake host with a real document, so tests see the same notices and command steps that
 * the document gives its observers. The host observes the document from construction to
 * destruction and counts each notice. Load and New replace the network inside a command step, and
 * SampleObject builds objects whose values can be worked out from object and node number.
 */
#include "fake_host.h"

#include "ui/node_editor_dialog.h"
#include "ui/node_editor_factory.h"


namespace vantrel::test {

FakeHost::FakeHost() { document.AddObserver(this); }

FakeHost::~FakeHost() { document.RemoveObserver(this); }

void FakeHost::DocumentChanged(const PathDocument&, const DocumentChange&) {
    // Counted before the hook runs, so the hook already sees the new number.
    ++repaints;
    if (onRepaint) onRepaint();
}

NodeEditorDialog* FakeHost::OpenEditor(QWidget* owner) {
    return qobject_cast<NodeEditorDialog*>(CreateNodeEditor(owner, *this));
}

void FakeHost::Load(const std::vector<PathObject>& objects) {
    {
        // The step ends with this inner block, so the change of switches below lies outside it.
        CommandScope step(document, "Load");
        document.ClearNetwork();
        Edit([&](PathNetwork& network) {
            // Slot 0 is left alone, as numbering starts at 1. After three objects `number` is 4
            // and the count 3.
            int number = 1;
            for (const PathObject& object : objects) network.objects[number++] = object;
            network.objectCount = number - 1;
        });
    }
    DisplaySwitches switches = document.Switches();
    switches.carsVisible = true;
    document.SetSwitches(switches);
}

void FakeHost::New() {
    CommandScope step(document, "New");
    document.ClearNetwork();
    document.SetSelection({0, -1});
}

PathObject SampleObject(int number, ObjectType type, int nodes) {
    PathObject object;
    object.type = type;
    for (int i = 0; i < nodes; ++i) {
        PathNode& node = object.nodes[i];
        node.kind = (i == 0 || i == nodes - 1) ? 1.0f : 2.0f;
        // Links each node to the next and ends the chain with -1: three nodes get 1, 2 and -1.
        node.nextNode = i + 1 < nodes ? static_cast<float>(i + 1) : -1.0f;
        node.unknown = 7;
        // Object 2, node 1 gets x 201.25 and y -21. A quarter is exact in a float, so tests can
        // compare without a tolerance.
        node.x = number * 100.0f + i + 0.25f;
        node.y = -number * 10.0f - i;
        node.z = 9;
        node.wideness = 2.7f;
        node.flag1 = 1;
        node.flag2 = static_cast<float>(i);
        node.flag3 = 3;
        node.flag4 = 4;
        node.flag5 = 0.5f;
    }
    return object;
}

}  // namespace vantrel::test
