// Writing the network as an IPL file, exactly as Export and Save and Run do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/path_network.h"

namespace vantrel {

class WriteProgress {
public:
    virtual ~WriteProgress() = default;
    virtual void SetProgressRange(std::int16_t upper) = 0;  // 0..objectCount
    virtual void SetProgressPosition(int position) = 0;     // object i
};

// A coordinate's 16-fold with up to three truncated decimals ("12.5", "-0.5", "7").
std::string FormatCoordinate(float value);

// The whole file's bytes, CR LF line ends. `None` objects are left out.
std::string WritePathFile(const PathNetwork& net, WriteProgress* progress);

// Replaces `path` atomically: a temporary file in the same folder, flushed,
// then renamed over the target. On failure the target keeps its old content
// and `error` says why.
bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vantrel
