// The recovery copies' protocol inside the model: the scan, the judgement
// and the messages are written once (recovery.cpp); the few steps that talk
// to the file system are written once per system (file_io_posix.cpp,
// file_io_windows.cpp). Not for callers outside model/: see recovery.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/recovery.h"

namespace vantrel::recovery {

// The protocol (recovery.cpp).

struct FoundCopy {
    std::string copy;
    RecoveryRecord record;
    std::string at;  // the path that names the record's file now, as far as is known
};

// A copy of an older editor names no file: its path alone must do.
bool IsFileOf(const FileIdentity& file, const RecoveryRecord& record);
// True when `content` is neither the old contents nor the whole new ones;
// none (a file that could not be read whole) counts as torn.
bool IsTorn(const std::optional<std::string>& content, const RecoveryRecord& record);
// The recovery copies in `dataFolder` whose target is the file at `target`
// (as StoredTarget gives it: by the file itself, another hard link of it
// too, or by its path), or every one.
std::vector<FoundCopy> CopiesIn(const std::string& dataFolder, const std::string* target);
std::string InterruptedMessage(const std::string& path, const std::string& copy);
std::string NotTheFileMessage(const std::string& target, const std::string& copy);

// The system's steps (file_io_posix.cpp, file_io_windows.cpp).

// The names of the files in `folder` that end in kRecoveryCopySuffix.
std::vector<std::string> CopyNamesIn(const std::string& folder);
// `path` in the form a copy names its target: on POSIX systems the absolute
// path without links, on Windows the path as given.
std::string StoredTarget(const std::string& path);

enum class TargetLook { Unread, OtherFile, Held };
// Looks at the file `at` names: OtherFile when it is not the record's file;
// Unread when it is missing, no regular file or held by a save too long.
// Otherwise calls `whileHeld` with its contents (none when they could not be
// read, or grew past both the old and the new ones) while no save of ours
// can begin to write it, and gives Held.
TargetLook HoldTarget(const std::string& at, const RecoveryRecord& record,
                      const std::function<void(const std::optional<std::string>& content)>& whileHeld);
bool CopyExists(const std::string& copy);
// Removes the copy for good; false with the reason when it stays.
bool RemoveCopy(const std::string& copy, std::string& reason);
// Writes the record's old contents over `target`, which must still be the
// record's file (checked on the open file where the system allows).
bool WriteBack(const std::string& target, const RecoveryRecord& record, const std::string& copy,
               std::string& error);

}  // namespace vantrel::recovery
