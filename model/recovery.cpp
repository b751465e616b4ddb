#include "model/recovery.h"

#include <algorithm>
#include <charconv>

#include "model/ipl_reader.h"
#include "model/recovery_steps.h"

namespace vantrel {

namespace {

// Version 2 adds the target's identity; version 1 copies are still read.
constexpr std::string_view kHeadV1 = "vantrel recovery copy 1\n";
constexpr std::string_view kHead = "vantrel recovery copy 2\n";

// Reads a decimal number and the one character after it.
bool TakeNumber(std::string_view& text, std::uint64_t& value, char after) {
    // A sign, a leading space or a number too big for 64 bits fails here. On failure the text
    // stays where it was.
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

namespace recovery {

bool IsFileOf(const FileIdentity& file, const RecoveryRecord& record) {
    return !record.file.known || file == record.file;
}

bool IsTorn(const std::optional<std::string>& content, const RecoveryRecord& record) {
    if (!content) return true;
    if (*content == record.old) return false;
    return !(content->size() == record.newSize && ContentDigest(*content) == record.newDigest);
}

std::vector<FoundCopy> CopiesIn(const std::string& dataFolder, const std::string* target) {
    std::vector<FoundCopy> found;
    const std::string folder = RecoveryFolderIn(dataFolder);
    const FileIdentity wanted = target ? IdentityOf(*target) : FileIdentity{};
    for (const std::string& name : CopyNamesIn(folder)) {
        FoundCopy copy{folder + "/" + name, {}, {}};
        std::string bytes, error;
        if (!ReadFileBytes(copy.copy, bytes, error) || !DecodeRecoveryRecord(bytes, copy.record)) continue;
        copy.at = copy.record.target;
        if (target) {
            const bool byFile = wanted.known && (copy.record.file.known ? wanted == copy.record.file
                                                                        : IdentityOf(copy.record.target) == wanted);
            if (!byFile && copy.record.target != *target) continue;
            if (byFile) copy.at = *target;
        }
        found.push_back(std::move(copy));
    }
    return found;
}

std::string InterruptedMessage(const std::string& path, const std::string& copy) {
    return "Cannot write " + path + ": an earlier save of it did not finish; its old contents are kept in " +
           copy + ".";
}

std::string NotTheFileMessage(const std::string& target, const std::string& copy) {
    return "Cannot put the old contents back into " + target +
           ": it is no longer the file whose save did not finish (another file has taken its name). The old "
           "contents are kept in " + copy + "; name the file itself (by another of its names) to put them back.";
}

}  // namespace recovery

namespace {

// Looks at one copy: a finished save's copy is removed, and true is returned
// for an interrupted one. Waits for a save of the target that runs now. A
// path that now names another file says nothing about the torn one: the copy
// stays, and `sameFile` turns false.
bool StillInterrupted(const recovery::FoundCopy& found, bool& sameFile) {
    bool interrupted = true;
    const recovery::TargetLook look =
        recovery::HoldTarget(found.at, found.record, [&](const std::optional<std::string>& content) {
            // The save that held the target may have finished and removed its copy.
            if (!recovery::CopyExists(found.copy)) {
                interrupted = false;
            } else if (!recovery::IsTorn(content, found.record)) {
                std::string reason;
                recovery::RemoveCopy(found.copy, reason);  // one left is judged again at the next look
                interrupted = false;
            }
        });
    sameFile = look != recovery::TargetLook::OtherFile;
    return interrupted;
}

}  // namespace

std::vector<InterruptedSave> FindInterruptedSaves(const std::string& dataFolder) {
    std::vector<InterruptedSave> saves;
    for (const recovery::FoundCopy& found : recovery::CopiesIn(dataFolder, nullptr)) {
        bool sameFile = true;
        if (StillInterrupted(found, sameFile)) saves.push_back({found.at, found.copy, sameFile});
    }
    return saves;
}

// The file itself first: a copy that only shares the path is the answer
// only when no copy is of the file.
std::optional<InterruptedSave> FindInterruptedSave(const std::string& dataFolder, const std::string& path) {
    const std::string target = recovery::StoredTarget(path);
    std::optional<InterruptedSave> byPath;
    for (const recovery::FoundCopy& found : recovery::CopiesIn(dataFolder, &target)) {
        bool sameFile = true;
        if (!StillInterrupted(found, sameFile)) continue;
        if (sameFile) return InterruptedSave{found.at, found.copy, true};
        if (!byPath) byPath = InterruptedSave{found.at, found.copy, false};
    }
    return byPath;
}

bool RestoreInterruptedSave(const InterruptedSave& save, std::string& error) {
    std::string bytes;
    RecoveryRecord record;
    if (!ReadFileBytes(save.copy, bytes, error)) return false;
    if (!DecodeRecoveryRecord(bytes, record)) {
        error = "Cannot read " + save.copy + ": it is no recovery copy of ours.";
        return false;
    }
    if (!save.sameFile) {
        error = recovery::NotTheFileMessage(save.target, save.copy);
        return false;
    }
    if (!recovery::WriteBack(save.target, record, save.copy, error)) return false;
    // The old contents are whole again; a copy left behind is found whole at
    // the next look and removed then.
    std::string reason;
    recovery::RemoveCopy(save.copy, reason);
    return true;
}

bool DiscardInterruptedSave(const InterruptedSave& save, std::string& error) {
    std::string reason;
    if (!recovery::RemoveCopy(save.copy, reason)) {
        error = "Cannot remove " + save.copy + ": " + reason + ".";
        return false;
    }
    return true;
}

}  // namespace vantrel
