// Which menu commands are editor commands: the command id the menus and
// accelerators carry as their actions' data, the editor command
// (edit/command_table) an action of that id runs by name, and the keys its
// item shows. The workspace runs them; the window only connects the actions.
#pragma once

#include <QString>

#include <string_view>

namespace vantrel {

// The editor command an action of command id `id` runs; empty for a
// command of the window (Load, Options, Undo, ...).
std::string_view EditorCommandOf(int id);
// The item's text: the command's caption, and after a tab the keys of the
// accelerator table that the item shows without owning them.
QString EditorCommandText(int id);

}  // namespace vantrel
