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

// A coordinate's 16-fold with up to three truncated decimals ("12.5", "-0.5", "7"),
// the decimals taken by three 32-bit multiplications by 10. Outside the 32-bit
// integer range the integer part is the float's exact whole value (so it reads
// back unchanged) and the digit steps still run; an infinity is written as the
// largest finite float of its sign, NaN as "0".
std::string FormatCoordinate(float value);

// A node's x, y or z as the file holds it: the text the writer writes for it.
std::string FileCoordinateText(float value);

// The text the writer writes for field `field` (kFieldKind ... kFieldFlag5)
// of a node holding `value`. Two values are the same to the file when their
// texts are.
std::string NodeFieldText(int field, float value);

// The whole file's bytes, CR LF line ends. `None` objects are left out.
// x, y, z are written as FormatCoordinate of their 16-fold; wideness and flag5
// (real numbers to the game) as FormatCoordinate of their own value; the other
// fields truncated toward zero, beyond the 64-bit range as the exact whole value.
std::string WritePathFile(const PathNetwork& net, WriteProgress* progress);

// One object's header and twelve node lines as WritePathFile writes them,
// appended to `out`; nothing for a `None` object.
void AppendObjectLines(std::string& out, const PathObject& object);

// Replaces `path` atomically: a temporary file in the same folder, flushed,
// then renamed over the target. On failure the target keeps its old content
// and `error` says why.
bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vantrel
