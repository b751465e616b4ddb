// Reading the path section of an IPL text file into the network.
// Two rule sets: Load's (lines trimmed, blank and "#" lines skipped, objects
// numbered from 1) and Import's (lines taken as read, objects appended after
// objectCount). CR LF counts as one line break on every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/path_network.h"

namespace vantrel {

enum class ReadRules { Load, Import };

// How far a read has come, for a progress bar. What it stored is told by the
// document once the read is over, not from inside the reader.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    // Range 0..upper; upper is the file size / 1000 as a 16-bit value.
    virtual void SetProgressRange(std::int16_t upper) = 0;
    virtual void SetProgressPosition(int position) = 0;
};

struct ReadOutcome {
    int objectsRead = 0;     // complete objects stored by this read
    bool truncated = false;  // the file held more objects than the network can take
};

// Parses `text` (the whole file's bytes, already read) into `net` by `rules`.
// Load's rules clear the network first and number objects from 1; Import's
// append after objectCount. Lines are read whole, whatever their length; CR LF
// is one line break. Reading stops once the network holds its 4,999 objects;
// `truncated` then says whether another complete object followed. Sets
// objectCount at the end; an object the section ends inside leaves its slot
// empty, so every slot above objectCount is empty. `progress` may be null.
// The progress range is the text's size / 1000 taken as a 16-bit value (the
// progress bar's type), so it wraps for files over 32 MB.
ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress);

// The largest file taken as a path file: even a full network of the longest
// numbers the writer makes stays well below it, and a larger file could
// exhaust memory.
constexpr std::uint64_t kMaxPathFileBytes = std::uint64_t{256} << 20;

// Reads a whole file in binary. On failure returns false and sets `error` to a
// sentence the user can be shown; files over kMaxPathFileBytes, and endless
// ones such as devices, are refused, as is a read that memory cannot hold.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Parses one decimal number the way the reader does (leading blanks, sign,
// digits, point, exponent; whatever follows is ignored), independent of the
// process locale. Text without a number gives 0; hex, "inf" and "nan" are no
// number; magnitudes beyond the float range give the largest finite float of
// their sign, those too small for it 0. Read as a double, then rounded to float.
float ParseFloatField(std::string_view text);

}  // namespace vantrel
