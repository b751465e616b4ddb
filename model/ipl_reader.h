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

// How a read reports to the user interface (progress dialog, object list).
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    // Range 0..upper; upper is the file size / 1000 as a 16-bit value.
    virtual void SetProgressRange(std::int16_t upper) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // Object `number` is complete and stored; the object list appends its row.
    virtual void ObjectAppended(int number, ObjectType type) = 0;
};

struct ReadOutcome {
    int objectsRead = 0;     // complete objects stored by this read
    bool truncated = false;  // the file held more objects than the network can take
};

// Parses `text` (the whole file's bytes) into `net` by `rules`. With Load's
// rules the caller has cleared the network and objects are numbered from 1;
// with Import's rules they follow objectCount. Sets objectCount at the end and
// leaves every slot above it empty. `progress` may be null.
ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress);

// Reads a whole file in binary. On failure returns false and sets `error` to a
// sentence the user can be shown.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Parses one decimal number the way the reader does (leading blanks, sign,
// digits, point, exponent; whatever follows is ignored), independent of the
// process locale. Text without a number gives 0; hex, "inf" and "nan" are no
// number; magnitudes beyond the float range give the largest finite float.
float ParseFloatField(std::string_view text);

}  // namespace vantrel
