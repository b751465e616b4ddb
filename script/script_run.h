// Runs a script on a document: the run is one undo step named for the
// script, told in one notice at its end. An error, or a bound the script
// went past, leaves the document as it was and says where and why.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/lua_state.h"

namespace vantrel {
class PathDocument;
}

namespace vantrel::script {

struct ScriptSource {
    std::string name;  // the file's path; messages name its file name
    std::string text;
};

struct ScriptOptions {
    Bounds bounds;
    std::vector<std::string> args;      // the script's `arg`, arg[1] first
    std::vector<std::string> readable;  // the files read() may take
    // In the editor: asked when read() names a file not in `readable`, with
    // the name as the suggestion; the file the user chose, or none.
    std::function<std::optional<std::string>(const std::string& named)> chooseFile;
    std::function<void(const std::string&)> print;
};

enum class ScriptStatus {
    Done,    // the changes are the document's
    Failed,  // fail(message): the changes are the document's too
    Error,   // nothing changed
};

struct ScriptResult {
    ScriptStatus status = ScriptStatus::Done;
    std::string message;  // fail's message, or the error as "name.lua:line: message"
};

ScriptResult RunScript(PathDocument& document, const ScriptSource& source, const ScriptOptions& options);

// The undo step's name: the script's file name without its folders.
std::string StepName(const std::string& scriptPath);

}  // namespace vantrel::script
