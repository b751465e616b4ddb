#include "model/ipl_file.h"

#include <new>
#include <string>

#include "model/file_folder.h"

namespace vantrel {

bool ReadPathFile(const std::string& path, PathNetwork& net, ReadRules rules,
                  ReadProgress* progress, ReadOutcome& outcome, std::string& error) {
    std::string bytes;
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
                     std::string& error) {
    return SaveFileAtomically(path, WritePathFile(net, progress), error);
}

}  // namespace vantrel
