#include "model/recovery.h"

#include <algorithm>
#include <charconv>

namespace vantrel {

namespace {

// Version 2 adds the target's identity; version 1 copies are still read.
constexpr std::string_view kHeadV1 = "vantrel recovery copy 1\n";
constexpr std::string_view kHead = "vantrel recovery copy 2\n";

// Reads a decimal number and the one character after it.
bool TakeNumber(std::string_view& text, std::uint64_t& value, char after) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() + text.size() || *end != after) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

bool TakeWord(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

}  // namespace

std::uint64_t ContentDigest(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

// Lengths first, so that a path may hold any byte.
std::string EncodeRecoveryRecord(const RecoveryRecord& record) {
    std::string out(record.file.known ? kHead : kHeadV1);
    out += "target " + std::to_string(record.target.size()) + " " + record.target + "\n";
    if (record.file.known) {
        out += "file " + std::to_string(record.file.device) + " " + std::to_string(record.file.inode) + "\n";
    }
    out += "new " + std::to_string(record.newSize) + " " + std::to_string(record.newDigest) + "\n";
    out += "old " + std::to_string(record.old.size()) + "\n";
    out += record.old;
    return out;
}

bool DecodeRecoveryRecord(std::string_view text, RecoveryRecord& record) {
    std::uint64_t length = 0, oldSize = 0;
    RecoveryRecord got;
    const bool identified = TakeWord(text, kHead);
    if ((!identified && !TakeWord(text, kHeadV1)) || !TakeWord(text, "target ") || !TakeNumber(text, length, ' ') ||
        length >= text.size() || text[length] != '\n') {
        return false;
    }
    got.target = text.substr(0, length);
    text.remove_prefix(length + 1);
    if (identified) {
        if (!TakeWord(text, "file ") || !TakeNumber(text, got.file.device, ' ') ||
            !TakeNumber(text, got.file.inode, '\n')) {
            return false;
        }
        got.file.known = true;
    }
    if (!TakeWord(text, "new ") || !TakeNumber(text, got.newSize, ' ') || !TakeNumber(text, got.newDigest, '\n') ||
        !TakeWord(text, "old ") || !TakeNumber(text, oldSize, '\n') || oldSize != text.size()) {
        return false;
    }
    got.old = text;
    record = std::move(got);
    return true;
}

std::string RecoveryFolderIn(const std::string& dataFolder) { return dataFolder + "/recovery"; }

std::string RecoveryCopyName(const std::string& target) {
    const std::size_t slash = target.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (std::uint64_t digest = ContentDigest(target), i = 0; i < 16; ++i, digest >>= 4) hex += kHex[digest & 15];
    // The name keeps within 255 bytes whatever the target's, cut between
    // letters so that a UTF-8 name stays UTF-8.
    std::size_t keep = std::min<std::size_t>(name.size(), 200);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return name.substr(0, keep) + "." + hex + std::string(kRecoveryCopySuffix);
}

}  // namespace vantrel
