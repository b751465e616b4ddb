// The main window's texts and pane ids that more than one of its files use:
// the framework's prompts and the lock keys' string ids.
#pragma once

namespace vantrel::main_window {

// String-table prompts and tool tips of the framework's commands. The
// program's own commands have no prompt; their buttons' tool tips are set
// with the toolbar.
constexpr char kExitPrompt[] = "Quit the application; prompts to save documents";
constexpr char kAboutPrompt[] = "Display program information, version number and copyright";
constexpr char kToolbarPrompt[] = "Show or hide the toolbar";
constexpr char kUndoPrompt[] = "Undo the last action";
constexpr char kRedoPrompt[] = "Redo the previously undone action";
constexpr char kFindRoutePrompt[] = "Show the shortest way between two nodes you click; Esc ends";

constexpr int kIndicatorCaps = 59137;
constexpr int kIndicatorNum = 59138;
constexpr int kIndicatorScroll = 59139;

}  // namespace vantrel::main_window
