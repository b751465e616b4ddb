// Fuzzes the reader's fast paths against the plain reference reading: under
// both rule sets the same outcome, objects and fields bit for bit, and for the
// input taken as one field the same float from every number parser. The
// writer is held to the reference writing too: the same bytes for a small
// network read, and the same coordinate text for the input's bytes taken as
// floats.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "model/ipl_number.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/support/ipl_reference/ipl_reference.h"
#include "model/path_network.h"

namespace {

using vantrel::PathNetwork;

void Fail(const char* what, int object, int node, int field) {
    std::fprintf(stderr, "ipl_reader_diff_fuzz: %s (object %d node %d field %d)\n", what, object, node, field);
    std::abort();
}

struct Networks {
    std::unique_ptr<PathNetwork> fast = std::make_unique<PathNetwork>();
    std::unique_ptr<PathNetwork> plain = std::make_unique<PathNetwork>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Networks nets;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const float want = vantrel::ipl_reference::ParseFloatField(text);
    if (std::bit_cast<std::uint32_t>(vantrel::ParseFloatField(text)) != std::bit_cast<std::uint32_t>(want)) {
        Fail("ParseFloatField differs", -1, -1, -1);
    }
    const char* const stop = static_cast<const char*>(std::memchr(text.data(), ',', size));
    if (stop == nullptr) {
        const float got = vantrel::ipl_detail::ParseFieldText(text.data(), text.data() + size, text.data() + size);
        if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(want)) Fail("field parser differs", -1, -1, -1);
    }

    // The input's first 64 words as floats, whatever their bits.
    for (std::size_t at = 0; at + 4 <= size && at < 256; at += 4) {
        float value;
        std::memcpy(&value, data + at, sizeof value);
        if (vantrel::FormatCoordinate(value) != vantrel::ipl_reference::FormatCoordinate(value)) {
            Fail("FormatCoordinate differs", -1, -1, static_cast<int>(at / 4));
        }
    }

    for (vantrel::ReadRules rules : {vantrel::ReadRules::Load, vantrel::ReadRules::Import}) {
        PathNetwork& fast = *nets.fast;
        PathNetwork& plain = *nets.plain;
        vantrel::ClearNetwork(fast);
        vantrel::ClearNetwork(plain);
        const vantrel::ReadOutcome a = vantrel::ReadPathSection(text, fast, rules, nullptr);
        const vantrel::ReadOutcome b = vantrel::ipl_reference::ReadPathSection(text, plain, rules, nullptr);
        if (a.objectsRead != b.objectsRead || a.truncated != b.truncated) Fail("outcome differs", -1, -1, -1);
        if (fast.objectCount != plain.objectCount) Fail("count differs", fast.objectCount, -1, -1);
        const int last = fast.objectCount < PathNetwork::kCapacity ? fast.objectCount + 1 : fast.objectCount;
        for (int g = 1; g <= last; ++g) {
            if (fast.objects[g].type != plain.objects[g].type) Fail("type differs", g, -1, -1);
            for (int n = 0; n < 12; ++n) {
                for (int f = 0; f < 12; ++f) {
                    if (std::bit_cast<std::uint32_t>(fast.objects[g].nodes[n].field(f)) !=
                        std::bit_cast<std::uint32_t>(plain.objects[g].nodes[n].field(f))) {
                        Fail("field differs", g, n, f);
                    }
                }
            }
        }
        // The reference writing is slow: small networks only (the capacity
        // seed is there for the reader's stop).
        if (fast.objectCount <= 64 &&
            vantrel::WritePathFile(fast, nullptr) != vantrel::ipl_reference::WritePathFile(fast, nullptr)) {
            Fail("written bytes differ", fast.objectCount, -1, -1);
        }
    }
    return 0;
}
