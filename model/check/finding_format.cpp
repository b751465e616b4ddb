/*
 * Turns findings into text for two kinds of reader: plain lines and a count for people, a JSON
 * array for scripts. No state is kept, and the findings are written in the order given, so any
 * sorting has to happen before. The kNoObject and kNoNode markers never appear as numbers; they
 * become "file", a left-out node or null.
 */
#include "model/check/finding_format.h"

#include <algorithm>

#include "model/check/check_context.h"

namespace vantrel::check {

namespace {

// Only exactly 1 takes the singular, so zero reads "0 errors".
std::string Counted(long long count, const char* one, const char* many) {
    return IntText(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string FindingLine(const Finding& finding) {
    std::string line;
    // The object decides first: without one, a node number is ignored.
    if (finding.object == kNoObject) {
        line = "file";
    } else {
        line = "object " + IntText(finding.object);
        if (finding.node != kNoNode) line += " node " + IntText(finding.node);
    }
    return line + ": " + finding.message;
}

std::string SummaryLine(const Findings& findings) {
    if (findings.empty()) return "no findings";
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    });
    // Whatever is not an Error counts as a warning, so a new severity would need its own count
    // here.
    const auto warnings = static_cast<long long>(findings.size()) - errors;
    return Counted(static_cast<long long>(findings.size()), "finding", "findings") + ": " +
           Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings");
}

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xc3 would be negative and pass for a control
        // character below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string FindingsJson(const Findings& findings) {
    std::string out = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // The comma goes before every finding but the first, so none trails at the end.
        out += i ? ",\n  " : "\n  ";
        out += "{\"severity\": " + JsonString(SeverityText(f.severity));
        out += ", \"object\": " + (f.object == kNoObject ? std::string("null") : IntText(f.object));
        out += ", \"node\": " + (f.node == kNoNode ? std::string("null") : IntText(f.node));
        out += ", \"code\": " + JsonString(f.code);
        out += ", \"message\": " + JsonString(f.message) + "}";
    }
    // An empty list closes on the same line, as "[]".
    out += findings.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace vantrel::check
