// The editor's commands by name, for the menus, vantrel-ipl and scripts to
// find them by: each entry runs its command on a document with what the
// caller gives it (the clipboard's text, the pointer's place, a field write).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "edit/editor_commands.h"

namespace vantrel {

// What a command may take from where it is run; each uses only its own part.
struct CommandInput {
    std::string clipboard;               // Paste, Paste in Place: the text pasted
    std::optional<WorldPoint> pointer;   // Paste: where the pointer is on the ground
    NodeSet nodes;                       // Modify: the nodes written; Delete: the nodes deleted (none: the set)
    FieldWrite write;                    // Modify: the fields written
    std::optional<commands::RouteEnd> from, to;  // Find Route: its two ends
};

struct EditorCommand {
    std::string_view name;     // "join-near-ends": how menus, the tool and scripts name it
    std::string_view caption;  // "Join Near Ends": its menu item's text and its undo step's name
    // Whether it makes sense on a file with no one at the screen (no
    // selection, clipboard or pointer to take), so vantrel-ipl offers it.
    bool onFile;
    bool takesText;  // it pastes CommandInput::clipboard
    CommandResult (*run)(PathDocument& document, const CommandInput& input);
};

// Every command, in menu order.
std::span<const EditorCommand> EditorCommands();
// The command named `name`, or null.
const EditorCommand* FindEditorCommand(std::string_view name);

}  // namespace vantrel
