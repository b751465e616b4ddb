// The plain reading the reader's fast paths must match bit for bit: each field
// through std::from_chars, each line split by the book. Kept for the tests
// that compare the two; the product reads through ReadPathSection.
#pragma once

#include <string_view>

#include "model/ipl_reader.h"
#include "model/path_network.h"

namespace vantrel::ipl_reference {

// ParseFloatField's contract, with nothing but std::from_chars doing the work.
float ParseFloatField(std::string_view text);

// ReadPathSection's contract, line by line and field by field.
ReadOutcome ReadPathSection(std::string_view text, PathNetwork& net, ReadRules rules,
                            ReadProgress* progress);

}  // namespace vantrel::ipl_reference
