// One fault the check found, named by object and node so that a user can go
// straight to it. Scripts key on `code`, which never changes once released;
// `message` is for people.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::check {

// In listing order: most serious first.
enum class Severity {
    Error,    // the game refuses, misreads or overflows it
    Warning,  // the game takes it, but almost surely not as meant
};

std::string_view SeverityText(Severity severity);  // "error", "warning"

inline constexpr int kNoObject = 0;  // the finding is about the whole file
inline constexpr int kNoNode = -1;   // the finding is about a whole object

struct Finding {
    Severity severity = Severity::Error;
    int object = kNoObject;
    int node = kNoNode;
    std::string code;
    std::string message;

    bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;
// One check's findings, shared by everyone who shows them rather than copied.
using SharedFindings = std::shared_ptr<const Findings>;

// Most serious first, then by object and node; findings that tie keep the
// order the rules produced them in.
void SortFindings(Findings& findings);

}  // namespace vantrel::check
