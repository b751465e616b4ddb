// ShortcutsDialog: the modeless reference of the view's mouse and keyboard
// gestures: the original lines as they were, and below them the window's own
// keys, read from its actions, and the gestures added since.
#pragma once

#include <QDialog>
#include <QStringList>

#include <span>
#include <vector>

namespace vantrel {

// One line of the keys and gestures this editor added: the keys, what they do.
struct ShortcutLine {
    const char* keys;
    const char* does;
};
std::span<const ShortcutLine> AddedShortcuts();

// The keys a window's actions bind, by command: the keys as written
// ("Ctrl+G"), and the menu item they run ("Edit > Go to Object...").
struct ActionKeys {
    int command;
    QStringList keys;
    QString does;
};
// Read from the window's actions themselves, so that no key is bound
// without a line: menu items in menu order, then the other keys.
std::vector<ActionKeys> WindowActionKeys(const QWidget& window);

class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    ShortcutsDialog(QWidget* owner, const std::vector<ActionKeys>& actionKeys);

    // Opens one more reference window owned by `owner` at (815, 10).
    static ShortcutsDialog* Open(QWidget* owner);
};

}  // namespace vantrel
