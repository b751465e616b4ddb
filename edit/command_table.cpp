/*
 * Maps command names to functions that run them on a document. Each table entry wraps one function
 * from the commands namespace in a lambda of a common signature, which picks from CommandInput
 * what that command needs. Callers can list the table, look up an entry and run it with their own
 * input, or go through PathDocument::RunCommand, which supplies an empty one.
 */
#include "edit/command_table.h"

#include <array>

namespace vantrel {

namespace {

using Input = CommandInput;
namespace c = commands;

// The lambdas capture nothing, so they convert to the plain function pointer in EditorCommand and
// the table can be built at compile time.
constexpr std::array kCommands = {
    EditorCommand{"new", "New", true, false, [](PathDocument& d, const Input&) { return c::New(d); }},
    EditorCommand{"join-near-ends", "Join Near Ends", true, false,
                  [](PathDocument& d, const Input&) { return c::JoinNearEnds(d); }},
    EditorCommand{"cut", "Cut", false, false, [](PathDocument& d, const Input&) { return c::Cut(d); }},
    EditorCommand{"copy", "Copy", false, false, [](PathDocument& d, const Input&) { return c::Copy(d); }},
    EditorCommand{"paste", "Paste", false, true,
                  [](PathDocument& d, const Input& in) { return c::Paste(d, in.clipboard, in.pointer); }},
    EditorCommand{"paste-in-place", "Paste in Place", false, true,
                  [](PathDocument& d, const Input& in) { return c::PasteInPlace(d, in.clipboard); }},
    EditorCommand{"duplicate", "Duplicate", false, false, [](PathDocument& d, const Input&) { return c::Duplicate(d); }},
    EditorCommand{"delete", "Delete", false, false,
                  [](PathDocument& d, const Input& in) {
                      // With no nodes given, the document's own selection decides; RunCommand
                      // always takes this way.
                      return in.nodes.Empty() ? c::Delete(d) : c::Delete(d, in.nodes);
                  }},
    EditorCommand{"select-all", "Select All", false, false, [](PathDocument& d, const Input&) { return c::SelectAll(d); }},
    EditorCommand{"select-none", "Select None", false, false,
                  [](PathDocument& d, const Input&) { return c::SelectNone(d); }},
    EditorCommand{"select-connected", "Select Connected", false, false,
                  [](PathDocument& d, const Input&) { return c::SelectConnected(d); }},
    EditorCommand{"modify", "Modify", false, false,
                  [](PathDocument& d, const Input& in) { return c::Modify(d, in.nodes, in.write); }},
    EditorCommand{"find-route", "Find Route", false, false,
                  [](PathDocument& d, const Input& in) {
                      // Both ends must be set before from is dereferenced below; to is handed on
                      // as the optional itself.
                      if (!in.from || !in.to) return CommandResult::Refused("Find Route takes two nodes.");
                      return c::FindRoute(d.Network(), *in.from, in.to);
                  }},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const EditorCommand> EditorCommands() { return kCommands; }

const EditorCommand* FindEditorCommand(std::string_view name) {
    // The match is exact, case included: "cut" is found, the caption "Cut" is not.
    for (const EditorCommand& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

CommandResult PathDocument::RunCommand(std::string_view name) {
    const EditorCommand* command = FindEditorCommand(name);
    if (!command) return CommandResult::Refused("No such command.");
    // With this empty input "find-route" is refused for want of its ends, and "paste" receives an
    // empty text and no pointer.
    return command->run(*this, CommandInput{});
}

}  // namespace vantrel
