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

std::string_view FirstConfigLine(std::string_view text) {
    // Notepad starts a UTF-8 file with a byte-order mark, which no path holds.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string GameFolderFromConfigText(std::string_view text) {
    return WithTrailingSeparator(std::string(FirstConfigLine(text)));
}

}  // namespace vantrel
