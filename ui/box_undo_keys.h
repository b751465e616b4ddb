// Lets the document's Undo and Redo keys through a node editor box that has
// no typing of its own to undo or redo. A line edit takes those keys for its
// own history even when that is empty, as it is once the editor has written
// the box, and the document's undo would then never run from the box.
#pragma once

#include <QObject>

class QLineEdit;

namespace vantrel {

class BoxUndoKeys : public QObject {
public:
    explicit BoxUndoKeys(QObject* parent) : QObject(parent) {}
    void Watch(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantrel
