// ShortcutsDialog: the modeless reference of the view's mouse and keyboard gestures.
#pragma once

#include <QDialog>

namespace vantrel {

class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget* owner);

    // Opens one more reference window owned by `owner` at (815, 10).
    static ShortcutsDialog* Open(QWidget* owner);
};

}  // namespace vantrel
