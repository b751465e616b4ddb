// The folder part of a file path, where a save puts its temporary file, and
// the names those temporary files take. Each platform's file_io defines
// FolderOf with its own separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/ipl_reader.h"

namespace vantrel {

// "." for a bare name; the root stays a root ("/", and on Windows "C:\").
std::string FolderOf(const std::string& path);

// How many letters of the target's name a temporary file's name carries, so
// that it stays within the 255 a file name may have.
constexpr std::size_t kTemporaryNameRoom = 255 - 14 - 1 - 6;

// A save of NAME writes ".vantrel-save-NAME-" and six letters or digits, so
// that what a killed save left is known as ours, and for which file.
template <class Char>
std::basic_string<Char> TemporaryPrefix(std::basic_string_view<Char> name) {
    constexpr std::string_view lead = ".vantrel-save-";
    std::basic_string<Char> prefix(lead.begin(), lead.end());
    prefix += name.substr(0, kTemporaryNameRoom);
    prefix += static_cast<Char>('-');
    return prefix;
}

constexpr std::size_t kTemporaryTailLetters = 6;

template <class Char>
bool IsTemporaryOf(std::basic_string_view<Char> entry, std::basic_string_view<Char> prefix) {
    if (entry.size() != prefix.size() + kTemporaryTailLetters || entry.substr(0, prefix.size()) != prefix) {
        return false;
    }
    for (const Char c : entry.substr(prefix.size())) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

// The sentences a refused read gives, the same on every system.
inline std::string TooLargeMessage(const std::string& path) {
    return "Cannot read " + path + ": it is larger than " + std::to_string(kMaxPathFileBytes >> 20) +
           " MB, more than a path file can be.";
}
// `verb` is "read" or "write"; `kind` names what the path is instead, "a FIFO", say.
inline std::string NotRegularFileMessage(const char* verb, const std::string& path, const std::string& kind) {
    return "Cannot " + std::string(verb) + " " + path + ": it is " + kind + ", not a regular file.";
}
inline std::string OutOfMemoryMessage(const std::string& path) {
    return "Cannot read " + path + ": there is not enough memory for it.";
}

}  // namespace vantrel
