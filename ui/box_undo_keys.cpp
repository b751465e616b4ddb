#include "ui/box_undo_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vantrel {

void BoxUndoKeys::Watch(QLineEdit* box) { box->installEventFilter(this); }

bool BoxUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!box) return false;
    const bool passes = (key->matches(QKeySequence::Undo) && !box->isUndoAvailable()) ||
                        (key->matches(QKeySequence::Redo) && !box->isRedoAvailable());
    if (!passes) return false;
    // Not taken by the box: the key goes on to the window's shortcuts.
    event->ignore();
    return true;
}

}  // namespace vantrel
