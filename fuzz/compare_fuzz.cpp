// Fuzzes diff and merge on the networks of up to three IPL texts in one
// input, split at form feeds (A, B, C): a network equals itself; diff B A
// is diff A B mirrored; a merge with one side unchanged gives the other
// side; a merge of sides without check errors that has nothing to say
// makes none; and a merge written over ours' text reads back as itself. Nothing may crash, and piled-up objects may not make it slow
// (libFuzzer's -timeout says how slow).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/check/network_check.h"
#include "model/compare/merge_writer.h"
#include "model/compare/network_diff.h"
#include "model/compare/network_merge.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace {

using vantrel::PathNetwork;
using namespace vantrel::compare;

void Fail(const char* what) {
    std::fprintf(stderr, "compare_fuzz: %s\n", what);
    std::abort();
}

// False when the text holds more than the table takes: the tool refuses those.
bool Read(std::string_view text, PathNetwork& net) {
    vantrel::ClearNetwork(net);
    return !vantrel::ReadPathSection(text, net, vantrel::ReadRules::Load, nullptr).truncated;
}

bool HasErrors(const PathNetwork& net) {
    for (const vantrel::check::Finding& finding : vantrel::check::CheckNetwork(net)) {
        if (finding.severity == vantrel::check::Severity::Error && !finding.code.starts_with("total-")) return true;
    }
    return false;
}

// merge(base, ours, theirs) must be `expected`, with nothing to say.
void MergeGives(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                const PathNetwork& expected, MergeSide prefer, const char* what) {
    const MergeResult merged = MergeNetworks(base, ours, theirs, prefer);
    if (!merged.Fits()) Fail("a merge with one side unchanged does not fit");
    if (!merged.conflicts.empty()) Fail(what);
    if (!DiffNetworks(expected, *merged.network).Same()) Fail(what);
}

struct Networks {
    std::vector<std::unique_ptr<PathNetwork>> nets;
    Networks() {
        for (int i = 0; i < 3; ++i) nets.push_back(std::make_unique<PathNetwork>());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Networks networks;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> texts;
    while (texts.size() < 3) {
        const std::size_t cut = rest.find('\f');
        texts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    while (texts.size() < 2) texts.push_back({});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!Read(texts[i], *networks.nets[i])) return 0;
    }
    const PathNetwork& a = *networks.nets[0];
    const PathNetwork& b = *networks.nets[1];

    if (!DiffNetworks(a, a).Same() || !DiffNetworks(b, b).Same()) Fail("a network differs from itself");
    if (!(DiffNetworks(b, a) == Mirrored(DiffNetworks(a, b)))) Fail("diff B A is not diff A B mirrored");
    // Merges cost the most: which side is preferred, the input says.
    const MergeSide prefer = size % 2 ? MergeSide::Theirs : MergeSide::Ours;
    MergeGives(a, a, b, b, prefer, "merge with ours unchanged does not give theirs");
    MergeGives(a, b, a, b, prefer, "merge with theirs unchanged does not give ours");

    if (texts.size() == 3) {
        const PathNetwork& c = *networks.nets[2];
        const MergeResult merged = MergeNetworks(a, b, c, prefer);
        if (merged.Fits() && merged.conflicts.empty() && LimitFindings(*merged.network).empty() && !HasErrors(b) &&
            !HasErrors(c) && HasErrors(*merged.network)) {
            Fail("a merge without conflicts made a check error");
        }
        // Written over ours' own text, the merge reads back as itself: each
        // object as the merge holds it (ours' lines kept) or as Export's
        // lines for it read back (an object the merge changed).
        if (merged.Fits()) {
            static const std::unique_ptr<PathNetwork> back = std::make_unique<PathNetwork>();
            static const std::unique_ptr<PathNetwork> exported = std::make_unique<PathNetwork>();
            Read(MergedFileText(texts[1], b, merged), *back);
            Read(vantrel::WritePathFile(*merged.network, nullptr), *exported);
            const PathNetwork& net = *merged.network;
            if (back->objectCount != net.objectCount) Fail("a merge written over ours holds another count");
            for (int g = 1; g <= net.objectCount; ++g) {
                const auto* read = &back->objects[g];
                if (std::memcmp(read, &net.objects[g], sizeof(*read)) != 0 &&
                    std::memcmp(read, &exported->objects[g], sizeof(*read)) != 0) {
                    Fail("a merge written over ours does not read back as the merge");
                }
            }
        }
    }
    return 0;
}
