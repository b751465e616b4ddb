/*
 * Walks a relative path one component at a time and swaps in the spelling found on disk where the
 * given one does not exist. ResolvePathIgnoringCase carries the path built so far, and each
 * directory search runs in that corrected path.
 */
#include "app/path_case.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/file_paths.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// With an error code given, exists() does not throw; a path that cannot be examined counts as
// missing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The name of the entry of `dir` that matches `name` ignoring case.
std::optional<std::string> FindIgnoringCase(const fs::path& dir, std::string_view name) {
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = FileSystemToStdPath(it->path().filename());
        // Directory order is unspecified, so the smallest matching name is kept to make the result
        // repeatable.
        if (EqualIgnoringCase(entry, name) && (!best || entry < *best)) best = std::move(entry);
    }
    return best;
}

}  // namespace

// `folder` must be empty or end with a separator, as the first component is appended directly to
// it.
std::string ResolvePathIgnoringCase(const std::string& folder, std::string_view relative) {
    std::string result = folder;
    bool searching = true;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        // Skips the empty parts of leading or doubled slashes: "a//b" becomes "a/b".
        if (part.empty()) continue;

        std::string name(part);
        if (searching && !Exists(StdToFileSystemPath(result + name))) {
            if (auto found = FindIgnoringCase(StdToFileSystemPath(result), part)) {
                name = *found;
            } else {
                // Nothing can exist below a missing component, so later ones are not looked up.
                searching = false;
            }
        }
        result += name;
        if (!relative.empty()) result += '/';
    }
    return result;
}

}  // namespace vantrel
