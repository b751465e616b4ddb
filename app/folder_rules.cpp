/*
 * String-only folder rules: both slash kinds count as separators on every platform, but one that
 * has to be added is the native one.
 */
#include "app/folder_rules.h"

namespace vantrel {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

#ifdef _WIN32
constexpr char kNativeSeparator = '\\';
#else
constexpr char kNativeSeparator = '/';
#endif

}  // namespace

std::string FolderFromExePath(std::string_view path) {
    // Counting down from size() keeps the unsigned index from wrapping; i is one past the tested
    // character, so substr keeps the separator.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return std::string(path.substr(0, i));
    }
    return {};
}

std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && !IsSeparator(folder.back())) folder.push_back(kNativeSeparator);
    return folder;
}

std::string GameFolderFromConfigText(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return WithTrailingSeparator(std::string(line));
}

}  // namespace vantrel
