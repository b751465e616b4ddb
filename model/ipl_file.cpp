/*
 * Joins whole-file reading and saving to the parser and the writer, with the entire text held in
 * memory between the two steps.
 */
#include "model/ipl_file.h"

#include <new>
#include <string>

#include "model/file_folder.h"
#include "model/recovery.h"

namespace vantrel {

bool ReadPathFile(const std::string& path, PathNetwork& net, ReadRules rules,
                  ReadProgress* progress, ReadOutcome& outcome, std::string& error) {
    std::string bytes;
    // On failure `error` is already worded, and neither `net` nor `outcome` has been touched.
    if (!ReadFileBytes(path, bytes, error)) return false;
    try {
        outcome = ReadPathSection(bytes, net, rules, progress);
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryMessage(path);
        return false;
    }
    return true;
}

bool WritePathFileTo(const std::string& path, const PathNetwork& net, WriteProgress* progress,
                     const std::string& dataFolder, std::string& error) {
    // The text is complete before SaveFile starts, so formatting never overlaps with replacing the
    // target.
    return SaveFile(path, WritePathFile(net, progress), dataFolder, error);
}

}  // namespace vantrel
