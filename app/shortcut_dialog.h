// Cshortcut: the modeless reference of the view's mouse and keyboard gestures.
#pragma once

#include <QDialog>

namespace vantrel {

class Cshortcut : public QDialog {
    Q_OBJECT
public:
    explicit Cshortcut(QWidget* owner);

    // Opens one more reference window owned by `owner` at (815, 10).
    static Cshortcut* Open(QWidget* owner);
};

}  // namespace vantrel
