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
    // Sorts small keys and moves each finding once: at capacity the check
    // gives tens of thousands, and moving them about in the sort itself cost more.
    struct Key {
        Severity severity;
        int object;
        int node;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        keys.push_back({findings[i].severity, findings[i].object, findings[i].node, i});
    }
    // The index last: ties keep the order the rules produced them in.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.severity, a.object, a.node, a.index) < std::tie(b.severity, b.object, b.node, b.index);
    });
    Findings sorted;
    sorted.reserve(findings.size());
    for (const Key& key : keys) sorted.push_back(std::move(findings[key.index]));
    findings = std::move(sorted);
}

}  // namespace vantrel::check
