// Fuzzes the IPL reader under both rule sets: nothing may crash, every value
// stays finite, the count stays within capacity, the slot after the last
// object stays empty, and the writer's output reads back to the same objects
// within what its three truncated decimals and 32-bit digit steps allow.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace {

using vantrel::PathNetwork;
using vantrel::PathNode;
using vantrel::ReadRules;

void Fail(const char* what, int object, int node, int field) {
    std::fprintf(stderr, "ipl_reader_fuzz: %s (object %d node %d field %d)\n", what, object, node, field);
    std::abort();
}

bool IsIntegerField(int field) {
    return field <= vantrel::kFieldUnknown ||
           (field >= vantrel::kFieldFlag1 && field <= vantrel::kFieldFlag4);
}

// How far a value written with three truncated decimals by 32-bit steps, then
// read back, may lie from the value written: the truncation (0.001), three
// float roundings of the 1000-fold (relative), and the read's own rounding.
bool WithinFormat(float written, float read) {
    const double v = std::fabs(static_cast<double>(written));
    const double ulp = std::nextafter(std::fabs(written), INFINITY) - std::fabs(written);
    const double tolerance = 0.0011 + v * 4e-7 + ulp;
    return std::fabs(static_cast<double>(read) - static_cast<double>(written)) <= tolerance;
}

void CheckNetwork(const PathNetwork& net) {
    if (net.objectCount < 0 || net.objectCount > PathNetwork::kCapacity) Fail("count out of range", net.objectCount, -1, -1);
    for (int g = 1; g <= net.objectCount; ++g) {
        for (int n = 0; n < 12; ++n) {
            for (int f = 0; f < 12; ++f) {
                if (!std::isfinite(net.objects[g].nodes[n].field(f))) Fail("non-finite value", g, n, f);
            }
        }
    }
    if (net.objectCount < PathNetwork::kCapacity) {
        for (const PathNode& node : net.objects[net.objectCount + 1].nodes) {
            for (int f = 0; f < 12; ++f) {
                if (node.field(f) != 0.0f) Fail("slot above the count not empty", net.objectCount + 1, -1, f);
            }
        }
    }
}

void CheckReadBack(const PathNetwork& written, const PathNetwork& read) {
    if (read.objectCount != written.objectCount) Fail("object count changed", read.objectCount, -1, -1);
    for (int g = 1; g <= written.objectCount; ++g) {
        if (read.objects[g].type != written.objects[g].type) Fail("type changed", g, -1, -1);
        for (int n = 0; n < 12; ++n) {
            const PathNode& a = written.objects[g].nodes[n];
            const PathNode& b = read.objects[g].nodes[n];
            // A written node whose kind truncates to 0 reads back as an empty line.
            if (std::trunc(a.kind) == 0.0f) {
                for (int f = 1; f < 12; ++f) {
                    if (b.field(f) != 0.0f) Fail("empty node line parsed", g, n, f);
                }
                continue;
            }
            for (int f = 0; f < 12; ++f) {
                const float was = a.field(f);
                const float is = b.field(f);
                if (IsIntegerField(f)) {
                    if (is != std::trunc(was)) Fail("integer field changed", g, n, f);
                } else if (f >= vantrel::kFieldX && f <= vantrel::kFieldZ) {
                    if (!WithinFormat(was * 16.0f, is * 16.0f)) Fail("coordinate moved", g, n, f);
                } else if (!WithinFormat(was, is)) {
                    Fail("real field moved", g, n, f);
                }
            }
        }
    }
}

struct Networks {
    std::unique_ptr<PathNetwork> first = std::make_unique<PathNetwork>();
    std::unique_ptr<PathNetwork> second = std::make_unique<PathNetwork>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Networks nets;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (ReadRules rules : {ReadRules::Load, ReadRules::Import}) {
        PathNetwork& first = *nets.first;
        PathNetwork& second = *nets.second;
        vantrel::ClearNetwork(first);
        const vantrel::ReadOutcome outcome = vantrel::ReadPathSection(text, first, rules, nullptr);
        if (outcome.objectsRead != first.objectCount) Fail("objects read differ from the count", first.objectCount, -1, -1);
        CheckNetwork(first);

        const std::string file = vantrel::WritePathFile(first, nullptr);
        vantrel::ReadPathSection(file, second, ReadRules::Load, nullptr);
        CheckNetwork(second);
        CheckReadBack(first, second);
    }
    return 0;
}
