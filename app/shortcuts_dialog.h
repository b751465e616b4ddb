// ShortcutsDialog: the modeless reference of the view's mouse and keyboard
// gestures: the original lines as they were, and below them the ones added since.
#pragma once

#include <QDialog>

#include <span>

namespace vantrel {

// One line of the keys and gestures this editor added: the keys, what they do.
struct ShortcutLine {
    const char* keys;
    const char* does;
};
std::span<const ShortcutLine> AddedShortcuts();

class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget* owner);

    // Opens one more reference window owned by `owner` at (815, 10).
    static ShortcutsDialog* Open(QWidget* owner);
};

}  // namespace vantrel
