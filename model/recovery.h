// Saves that must write over their file in place (its folder takes no new
// file, or the file has other hard links) keep its old contents in a recovery
// copy in the user's data folder first, so a save killed halfway, or a power
// loss, never costs the old file: the copy is found at the next read, save or
// start, and can be put back. The caller names the data folder; the model
// knows no window system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Replaces `path` with `bytes`: atomically through a temporary file beside it
// where it can, else in place with a recovery copy in `dataFolder` (none when
// empty: such a save is then refused). Only regular files are written. A
// target whose earlier save did not finish is refused until that is settled
// (RestoreInterruptedSave, DiscardInterruptedSave). On failure the target keeps
// its old contents and `error` says why.
bool SaveFile(const std::string& path, std::string_view bytes, const std::string& dataFolder,
              std::string& error);

// Writes `bytes` as a new file under the name `path`, renamed over it:
// whatever the name held (a link to a file elsewhere, a FIFO) is replaced as a
// name, never written through. The file takes the permission bits (and, for
// root, the owner) of the file at `modeOf` (0600 when there is none), as
// backups of a private file stay private. A folder at `path` is refused.
bool SaveCopyAt(const std::string& path, std::string_view bytes, const std::string& modeOf, std::string& error);

// A save that wrote over `target` in place and did not finish: the file may
// hold part of the new contents and part of the old. `copy` holds the old.
// `sameFile` is false when the target's path now names another file than the
// one whose save did not finish (a rename over it, a checkout): nothing is
// put back over that file.
struct InterruptedSave {
    std::string target;
    std::string copy;
    bool sameFile = true;
};

// Every interrupted save whose copy is in `dataFolder`. Copies of saves that
// finished after all (or never began to write) are removed on the way; a save
// running now is waited for.
std::vector<InterruptedSave> FindInterruptedSaves(const std::string& dataFolder);
// The interrupted save of the file `path` names, if there is one: found by
// the file itself (another hard link of it too), or by the path when that
// now names another file (`sameFile` false).
std::optional<InterruptedSave> FindInterruptedSave(const std::string& dataFolder, const std::string& path);
// Writes the old contents back over the target, then removes the copy.
// Refused, with the reason, when the target is no longer the file whose save
// did not finish.
bool RestoreInterruptedSave(const InterruptedSave& save, std::string& error);
// Takes the target as it is: removes the copy.
bool DiscardInterruptedSave(const InterruptedSave& save, std::string& error);

// Which file a path names: device and inode (on Windows the volume's serial
// number and the file index), so that a file is told from another that took
// its name. Copies written by older editors carry none (`known` false).
struct FileIdentity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file `path` names now, through links; unknown when there is none.
FileIdentity IdentityOf(const std::string& path);

// The recovery copy as stored: the target's path and identity, the old
// contents, and the size and digest of the new contents, so that a finished
// save is told from an interrupted one.
struct RecoveryRecord {
    std::string target;
    std::string old;
    std::uint64_t newSize = 0;
    std::uint64_t newDigest = 0;
    FileIdentity file;
};
std::string EncodeRecoveryRecord(const RecoveryRecord& record);
bool DecodeRecoveryRecord(std::string_view bytes, RecoveryRecord& record);
// FNV-1a, 64 bits: enough to tell a whole file from a torn one.
std::uint64_t ContentDigest(std::string_view bytes);
// Where in `dataFolder` the copies go, and the name of the copy for `target`.
std::string RecoveryFolderIn(const std::string& dataFolder);
std::string RecoveryCopyName(const std::string& target);
inline constexpr std::string_view kRecoveryCopySuffix = ".recovery";

}  // namespace vantrel
