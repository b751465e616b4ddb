/*
 * Maps the menus' command ids to editor commands through one short table searched from the top.
 * One lookup gives the name to run; the other takes that name on to the editor command table for
 * its caption. An id outside the table gives an empty result from both.
 */
#include "app/command_actions.h"

#include "app/command_ids.h"
#include "edit/command_table.h"

namespace vantrel {

namespace {

struct CommandAction {
    int id;
    std::string_view name;
    // Null where the item shows no keys; its text then ends with the caption.
    const char* shownKeys;  // keys the accelerator table owns, shown by the item
};

constexpr CommandAction kCommandActions[] = {
    {kCmdJoinNearEnds, "join-near-ends", nullptr},
    {kCmdEditCut, "cut", "Ctrl+X"},
    {kCmdEditCopy, "copy", "Ctrl+C"},
    {kCmdEditPaste, "paste", "Ctrl+V"},
    {kCmdPasteInPlace, "paste-in-place", nullptr},
    {kCmdDuplicate, "duplicate", nullptr},
    {kCmdSelectAll, "select-all", nullptr},
    {kCmdSelectNone, "select-none", "Esc"},
    {kCmdSelectConnected, "select-connected", nullptr},
};

const CommandAction* Find(int id) {
    for (const CommandAction& action : kCommandActions) {
        if (action.id == id) return &action;
    }
    return nullptr;
}

}  // namespace

std::string_view EditorCommandOf(int id) {
    const CommandAction* action = Find(id);
    return action ? action->name : std::string_view();
}

QString EditorCommandText(int id) {
    const CommandAction* action = Find(id);
    const EditorCommand* command = action ? FindEditorCommand(action->name) : nullptr;
    if (!command) return {};
    // The caption is passed with its length, so it needs no terminating zero.
    QString text = QString::fromUtf8(command->caption.data(), static_cast<int>(command->caption.size()));
    if (action->shownKeys) text += QStringLiteral("\t") + action->shownKeys;
    return text;
}

}  // namespace vantrel
