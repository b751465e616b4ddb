/*
 * Builds a fixed-size reference window from tables of text. The first two tables carry template
 * positions in dialog units, while the third goes into a grid that sizes itself. The constructor
 * works downwards and carries one running right edge, which every label and the grid may push out.
 * Only when that edge is final are the group boxes widened, the button centred and the window size
 * fixed.
 */
#include "app/shortcuts_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "app/dialog_units.h"
#include "ui/dialog_template.h"

namespace vantrel {

namespace {

// Position and size are in dialog units, measured from the dialog's corner and not from the group
// box around the line.
struct StaticLine {
    int x, y, w, h;
    const char* text;
};

// The texts keep their runs of blanks: they line the two columns up.
constexpr StaticLine kMouseLines[] = {
    {11, 23, 122, 8, "RClick+MoveMouse         Zoom in/out "},
    {10, 32, 122, 8, "LClick+MoveMouse         Move the Camera "},
    {11, 41, 195, 8, "Double LClick                select an object "},
    {10, 50, 195, 8, "Ctrl+MouseMove             Moving an object "},
    {9, 59, 140, 8, "Shift+Double LClick         MatchUp 2 Nodes "},
    {10, 68, 160, 8, "Ctrl+Shift+LClick             Change the Next Node of Specified node "},
    {9, 77, 175, 8, "Ctrl+Double RClick          Change -1 node (red node)"},
};

constexpr StaticLine kKeyboardLines[] = {
    {11, 109, 122, 8, "1            Creats a New Car Object "},
    {11, 119, 122, 8, "2            Creats a New Ped Object "},
    {11, 129, 122, 8, "3            Creats a New Boat Object "},
    {11, 139, 152, 8, "a            will add a new node to selected node "},
    {11, 149, 120, 8, "d            will delete the selected node from object "},
    {11, 159, 162, 8, "c            will make a Connection Object "},
};

// What this editor added to the keys and gestures above, key and deed in
// two columns that size themselves to their text.
constexpr ShortcutLine kAddedLines[] = {
    {"Left click", "selects nothing; double-click a node to select it"},
    {"Wheel", "zoom in/out (View > Zoom toward Pointer: about the pointer)"},
    {"Alt while dragging or placing", "place freely: no snap onto an end"},
    {"Home", "View > Fit Network: every shown object in view"},
    {"F", "View > Frame Selection: the selected object fills the view"},
    {"Ctrl+G", "Edit > Go to Object: by number, and centre on it"},
    {"Ctrl+R", "Edit > Find Route: two clicks; Esc ends"},
    {"Ctrl+Z, Alt+Backspace", "Edit > Undo"},
    {"Ctrl+Y, Ctrl+Shift+Z", "Edit > Redo"},
    {"Edit > Join Near Ends", "joins every end lying near another end"},
    {"Double-click in Problems", "goes to the finding's object and node"},
    {"Shift+drag", "selects nodes in a box (Alt: add, Ctrl: remove)"},
    {"Ctrl+drag a selected node", "moves every selected node"},
    {"Tab", "steps through the nodes under the pointer"},
    {"Delete, Esc", "delete the selected nodes; select none"},
    {"Ctrl+Shift+V, Ctrl+J", "Edit > Paste in Place, Duplicate"},
};

}  // namespace

// The span points into a constant table, so it stays valid for the whole run.
std::span<const ShortcutLine> AddedShortcuts() { return kAddedLines; }

ShortcutsDialog::ShortcutsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("ShortcutsDialog");
    setWindowTitle("ShortCuts");
    // Closing deletes the dialog, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the units are made, since they are measured from the dialog's font.
    UseTemplateFont(*this);
    const DialogUnits du(font());

    auto* mouse = new QGroupBox("Mouse", this);
    du.Place(mouse, 5, 11, 182, 81);
    auto* keyboard = new QGroupBox("Keyboard", this);
    du.Place(keyboard, 5, 96, 182, 78);

    // A line is never cut short: where our font runs wider than the
    // template's box, the box and the window grow to fit it.
    int right = du.X(193);
    // The labels are children of the dialog, not of the group boxes, so the table's coordinates
    // apply unchanged. Being made after the boxes, they lie on top of them.
    auto addLines = [&](const auto& lines) {
        for (const StaticLine& line : lines) {
            auto* label = new QLabel(QString::fromLatin1(line.text), this);
            label->setTextFormat(Qt::PlainText);
            QRect box = du.Rect(line.x, line.y, line.w, line.h);
            // The template's size is a minimum: a box 180 pixels wide with text that needs 210
            // becomes 210, while shorter text leaves it at 180.
            box.setWidth(std::max(box.width(), label->sizeHint().width()));
            box.setHeight(std::max(box.height(), label->sizeHint().height()));
            label->setGeometry(box);
            right = std::max(right, box.right() + du.X(10));  // clear of the group's frame
        }
    };
    addLines(kMouseLines);
    addLines(kKeyboardLines);

    // Our own keys below, in a grid: a line never runs past the window's edge.
    auto* added = new QGroupBox("More keys and gestures", this);
    added->setObjectName("AddedShortcuts");
    auto* grid = new QGridLayout(added);
    grid->setHorizontalSpacing(du.X(8));
    grid->setVerticalSpacing(du.Y(1));
    int row = 0;
    for (const ShortcutLine& line : kAddedLines) {
        // Column 0 holds the keys and column 1 what they do; the grid gives each column the width
        // of its longest text.
        for (int column : {0, 1}) {
            auto* label = new QLabel(QString::fromUtf8(column == 0 ? line.keys : line.does), added);
            label->setTextFormat(Qt::PlainText);
            grid->addWidget(label, row, column);
        }
        ++row;
    }
    // Read after the grid is filled, as the hint covers only the labels added so far.
    const QSize wanted = added->sizeHint();
    const int addedTop = du.Y(178);
    // Five units of margin on the left and six on the right.
    right = std::max(right, du.X(5) + wanted.width() + du.X(6));
    // The width leaves out both margins. With right at 400, 5 units as 10 pixels and 11 units as
    // 22, the box runs from 10 to 388 and leaves 12 pixels free.
    added->setGeometry(du.X(5), addedTop, right - du.X(11), wanted.height());
    // Done only now, because the added keys may have moved the right edge after the lines above
    // were placed. The boxes then end level with the one below.
    for (QGroupBox* group : {mouse, keyboard}) {
        QRect g = group->geometry();
        g.setRight(std::max(g.right(), right - du.X(6)));
        group->setGeometry(g);
    }
    const int okTop = addedTop + wanted.height() + du.Y(7);

    auto* ok = new QPushButton("OK", this);
    // Centred on the final width: at 400 pixels, a button 100 wide starts at 150.
    ok->setGeometry(QRect(QPoint((right - du.X(50)) / 2, okTop), du.Size(50, 14)));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // Accepting also deletes the dialog, because of the delete-on-close attribute.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The button's height of 14 units and a margin of 9 close the window at the bottom.
    setFixedSize(right, okTop + du.Y(14) + du.Y(9));
}

// Each call makes a new window, even while an earlier one is open, and returns without waiting for
// it.
ShortcutsDialog* ShortcutsDialog::Open(QWidget* owner) {
    auto* dialog = new ShortcutsDialog(owner);
    dialog->move(815, 10);
    dialog->show();
    return dialog;
}

}  // namespace vantrel
