// What one change of the document touched, and the interface of those who
// want to hear of it. This notice is the only way the rest of the program
// learns of a change: the view repaints and its batch rebuilds only the
// objects it draws that changed, the lists relist their rows, the node edit
// box follows the selected node, the checker checks again.
#pragma once

#include <algorithm>

namespace vantrel {

struct DocumentChange {
    int firstObject = 0;  // objects firstObject..lastObject changed (nodes or type)
    int lastObject = -1;
    bool count = false;       // objectCount changed
    bool selection = false;   // selectedObject or selectedNode changed
    bool connection = false;  // the connection state changed
    bool types = false;       // an object's type changed
    bool restored = false;    // an undo, a redo or a Load: lists are shown afresh
    bool switches = false;    // the display switches changed
    bool networkFull = false; // a creation was refused: the table is full
    bool nodeSet = false;     // the set of selected nodes changed
    bool gestureEnded = false; // a change outside the open gesture ended it

    void AddObject(int g) { AddObjects(g, g); }
    void AddObjects(int first, int last) {
        if (first > last) return;
        if (!TouchesObjects()) {
            firstObject = first;
            lastObject = last;
            return;
        }
        firstObject = std::min(firstObject, first);
        lastObject = std::max(lastObject, last);
    }
    // Takes in what `other` touched too: the one notice of a command's changes.
    void Merge(const DocumentChange& other) {
        AddObjects(other.firstObject, other.lastObject);
        count = count || other.count;
        selection = selection || other.selection;
        connection = connection || other.connection;
        types = types || other.types;
        restored = restored || other.restored;
        switches = switches || other.switches;
        networkFull = networkFull || other.networkFull;
        nodeSet = nodeSet || other.nodeSet;
        gestureEnded = gestureEnded || other.gestureEnded;
    }
    bool TouchesObjects() const { return firstObject <= lastObject; }
    // True when an object other than g changed.
    bool TouchesObjectsBesides(int g) const {
        return TouchesObjects() && !(firstObject == g && lastObject == g);
    }
    bool Empty() const {
        return !TouchesObjects() && !count && !selection && !connection && !types && !restored && !switches &&
               !networkFull && !nodeSet && !gestureEnded;
    }
};

class PathDocument;

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // Called after every change, once the document is consistent again.
    virtual void DocumentChanged(const PathDocument& document, const DocumentChange& change) = 0;
};

}  // namespace vantrel
