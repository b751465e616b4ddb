#include "model/check/finding.h"

#include <algorithm>
#include <tuple>

namespace vantrel::check {

std::string_view SeverityText(Severity severity) {
    switch (severity) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
    }
    return "error";
}

void SortFindings(Findings& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::tuple(a.severity, a.object, a.node) < std::tuple(b.severity, b.object, b.node);
    });
}

}  // namespace vantrel::check
