// Helpers shared by the model tests: networks on the heap, files from lines,
// and a progress sink that records what the reader and writer report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace vantrel::test {

inline std::unique_ptr<PathNetwork> NewNetwork() { return std::make_unique<PathNetwork>(); }

// Lines joined with `eol`, each one ended by it.
inline std::string Lines(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string out;
    for (const std::string& line : lines) out += line + eol;
    return out;
}

// One object's header and twelve node lines; `used` nodes carry values.
inline std::vector<std::string> ObjectLines(const std::string& header, int used) {
    std::vector<std::string> lines{header};
    for (int i = 0; i < 12; ++i) {
        if (i < used) {
            lines.push_back("\t" + std::string(i == 0 ? "1" : "2") + ", " +
                            std::to_string(i == 0 ? -1 : i - 1) + ", 0, " + std::to_string(16 * i) +
                            ", " + std::to_string(-32 * i) + ", 48, 2, 0, 0, 0, 0, 0");
        } else {
            lines.push_back("\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
        }
    }
    return lines;
}

struct RecordingProgress : ReadProgress, WriteProgress {
    std::vector<std::int16_t> ranges;
    std::vector<int> positions;
    void SetProgressRange(std::int16_t upper) override { ranges.push_back(upper); }
    void SetProgressPosition(int position) override { positions.push_back(position); }
};

inline bool SlotEmpty(const PathObject& object) {
    for (const PathNode& node : object.nodes) {
        for (int f = 0; f < PathNode::kFieldCount; ++f) {
            if (node.field(f) != 0.0f) return false;
        }
    }
    return true;
}

}  // namespace vantrel::test
