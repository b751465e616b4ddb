#include "model/compare/merge_writer.h"

#include <cstring>
#include <vector>

#include "model/ipl_writer.h"

namespace vantrel::compare {

namespace {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;  // after the line break
};

// Where OURS's objects stand in its text, found by the lines Load's rules
// take: the first line starting with "path" opens the section; trimmed,
// blank and "#" lines are skipped; a line starting with 'e' ends it; every
// thirteen lines taken are an object.
struct Layout {
    bool section = false;
    std::size_t objectsEnd = 0;  // after the last whole object (or the "path" line)
    std::vector<Span> objects;   // by object number, from 1
};

bool IsTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && IsTrimSpace(s[begin])) ++begin;
    std::size_t end = s.size();
    while (end > begin && IsTrimSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

Layout LayoutOf(std::string_view text) {
    Layout layout;
    std::size_t at = 0;
    // One line from `at`: its text without the break, and where the next begins.
    const auto next = [&](std::string_view& line, std::size_t& start) {
        if (at >= text.size()) return false;
        start = at;
        const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
        std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        at = found ? end + 1 : text.size();
        if (found && end > start && text[end - 1] == '\r') --end;
        line = text.substr(start, end - start);
        return true;
    };
    std::string_view line;
    std::size_t start = 0;
    while (next(line, start)) {
        if (line.substr(0, 4) == "path") {
            layout.section = true;
            break;
        }
    }
    if (!layout.section) return layout;
    layout.objectsEnd = at;
    int taken = 0;
    std::size_t objectStart = 0;
    while (next(line, start)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        if (trimmed.front() == 'e') break;
        if (taken == 0) objectStart = start;
        if (++taken == 13) {
            layout.objects.push_back({objectStart, at});
            layout.objectsEnd = at;
            taken = 0;
        }
    }
    return layout;
}

}  // namespace

std::string MergedFileText(std::string_view oursText, const PathNetwork& ours, const MergeResult& merged) {
    const PathNetwork& net = *merged.network;
    const Layout layout = LayoutOf(oursText);
    if (!layout.section || static_cast<int>(layout.objects.size()) != ours.objectCount ||
        merged.origins.size() != static_cast<std::size_t>(net.objectCount) + 1) {
        return WritePathFile(net, nullptr);
    }
    for (int g = 1; g <= net.objectCount; ++g) {
        // Export leaves such an object out: it has no lines of its own.
        if (net.objects[g].type == ObjectType::None) return WritePathFile(net, nullptr);
    }

    // Each result object's object in ours, where it is that one unchanged.
    std::vector<int> resultOf(static_cast<std::size_t>(ours.objectCount) + 1, 0);
    std::vector<bool> unchanged(static_cast<std::size_t>(net.objectCount) + 1, false);
    std::vector<int> extras;  // in the result's order: after OURS's objects
    for (int r = 1; r <= net.objectCount; ++r) {
        const int o = merged.origins[r][kOurs];
        if (o > 0 && o <= ours.objectCount && resultOf[o] == 0) {
            resultOf[o] = r;
            unchanged[r] = std::memcmp(&net.objects[r], &ours.objects[o], sizeof(PathObject)) == 0;
        } else {
            extras.push_back(r);
        }
    }

    std::string out;
    out.reserve(oursText.size() + 64 * 13 * extras.size());
    const auto lineBreakFirst = [&] {
        if (!out.empty() && out.back() != '\n') out += "\r\n";
    };
    std::size_t cursor = layout.objects.empty() ? layout.objectsEnd : layout.objects.front().begin;
    out.append(oursText.substr(0, cursor));
    for (int o = 1; o <= ours.objectCount; ++o) {
        const Span& span = layout.objects[o - 1];
        out.append(oursText.substr(cursor, span.begin - cursor));  // the lines between objects
        cursor = span.end;
        const int r = resultOf[o];
        if (r == 0) continue;  // dropped, with its lines
        if (unchanged[r]) {
            out.append(oursText.substr(span.begin, span.end - span.begin));
        } else {
            lineBreakFirst();
            AppendObjectLines(out, net.objects[r]);
        }
    }
    for (const int r : extras) {
        lineBreakFirst();
        AppendObjectLines(out, net.objects[r]);
    }
    out.append(oursText.substr(cursor));
    return out;
}

}  // namespace vantrel::compare
