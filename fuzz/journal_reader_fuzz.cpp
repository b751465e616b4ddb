// Fuzzes the recovery journal's reader: nothing may crash, what it gives back
// stays within the table, and a fresh journal of what it gave back (the
// editor's compaction and its restart after a failed write) reads back to
// the same network, selection, history and file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "edit/journal.h"

namespace {

using vantrel::RecoveredSession;

void Fail(const char* what) {
    std::fprintf(stderr, "journal_reader_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RecoveredSession r = vantrel::RecoverJournal(bytes);
    if (r.network->objectCount < 0 || r.network->objectCount > vantrel::PathNetwork::kCapacity)
        Fail("object count outside the table");
    if (r.history.Position() > r.history.Size()) Fail("history position past its steps");
    if (r.wholeBytes > size) Fail("whole bytes past the end");
    if (r.unknownVersion && (r.damaged || r.HasWork())) Fail("an unknown version read");
    if (r.records == 0) return 0;  // an empty network: nothing to write afresh

    const std::string fresh = std::string(vantrel::journal::Header()) +
                              vantrel::journal::Snapshot(*r.network, r.selection, r.history, r.file);
    const RecoveredSession again = vantrel::RecoverJournal(fresh);
    if (again.damaged) Fail("a fresh journal reads back damaged");
    if (std::memcmp(again.network.get(), r.network.get(), sizeof *r.network) != 0) Fail("another network");
    if (again.selection.selectedObject != r.selection.selectedObject ||
        again.selection.selectedNode != r.selection.selectedNode)
        Fail("another selection");
    if (again.history.Size() != r.history.Size() || again.history.Position() != r.history.Position())
        Fail("another history");
    for (std::size_t i = 0; i < r.history.Size(); ++i) {
        if (again.history.Step(i).name != r.history.Step(i).name ||
            again.history.Step(i).objects.size() != r.history.Step(i).objects.size())
            Fail("another step");
    }
    if (again.file != r.file) Fail("another file");
    return 0;
}
