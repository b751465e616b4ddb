// Findings as text: one line each for people, a JSON array for scripts.
#pragma once

#include <string>

#include "model/check/finding.h"

namespace vantrel::check {

// "object 3 node 2: ...", "object 3: ..." or "file: ...".
std::string FindingLine(const Finding& finding);

// "no findings", or "5 findings: 2 errors, 3 warnings".
std::string SummaryLine(const Findings& findings);

// [{"severity": ..., "object": ..., "node": ..., "code": ..., "message": ...}, ...]
// followed by a line break; object and node are null where none applies.
std::string FindingsJson(const Findings& findings);

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace vantrel::check
