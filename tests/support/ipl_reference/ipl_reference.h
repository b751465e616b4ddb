// The plain reading and writing the fast ones must match bit for bit: each
// field through std::from_chars, each line split by the book, each text
// appended piece by piece. Kept for the tests that compare the two; the
// product reads through ReadPathSection and writes through WritePathFile.
#pragma once

#include <string>
#include <string_view>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/path_network.h"

namespace vantrel::ipl_reference {

// ParseFloatField's contract, with nothing but std::from_chars doing the work.
float ParseFloatField(std::string_view text);

// ReadPathSection's contract, line by line and field by field.
ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress);

// FormatCoordinate's and WritePathFile's contracts, one append at a time.
std::string FormatCoordinate(float value);
std::string WritePathFile(const PathNetwork& net, WriteProgress* progress);

}  // namespace vantrel::ipl_reference
