// The plain reading and writing the fast ones must match bit for bit, worked
// out another way: every number from the exact value of its decimal text or
// its float, in big-integer arithmetic (exact_binary.h), each line and field
// found character by character. Kept for the tests that compare the two; the
// product reads through ReadPathSection and writes through WritePathFile.
#pragma once

#include <string>
#include <string_view>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace vantrel::ipl_reference {

// ParseFloatField's contract: the decimal's exact value rounded to a double,
// then to a float.
float ParseFloatField(std::string_view text);

// ReadPathSection's contract, line by line and field by field.
ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress);

// FormatCoordinate's and WritePathFile's contracts, from exact values.
std::string FormatCoordinate(float value);
std::string WritePathFile(const PathNetwork& net, WriteProgress* progress);

}  // namespace vantrel::ipl_reference
