#include "app/shortcuts_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <map>

#include "app/command_ids.h"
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
    {"Edit > Join Near Ends", "joins every end lying near another end"},
    {"Double-click in Problems", "goes to the finding's object and node"},
    {"Shift+drag", "selects nodes in a box (Alt: add, Ctrl: remove)"},
    {"Ctrl+drag a selected node", "moves every selected node"},
    {"Tab", "steps through the nodes under the pointer"},
    {"Delete", "deletes the selected nodes"},
    {"Esc", "Edit > Select None: no node and no object selected"},
    {"Esc in Find Route", "ends the route tool"},
    {"Esc while comparing", "View > Hide Differences: ends the comparison with a file"},
};

// A menu item's text as the line names it: without its mnemonic, its keys,
// and, for Undo and Redo, the step they would take now.
QString ItemName(const QAction& item) {
    QString text = item.text().section('\t', 0, 0).remove('&');
    const int command = item.data().toInt();
    if (command == kCmdEditUndo || command == kCmdEditRedo) text = text.section(' ', 0, 0);
    return text;
}

// The menu path of every command in the menus ("Edit > Go to Object..."), by command.
void CollectMenuPaths(const QMenu& menu, const QString& path, std::map<int, QString>& paths,
                      std::vector<int>& order) {
    for (QAction* item : menu.actions()) {
        if (item->isSeparator()) continue;
        const QString here = path + " > " + ItemName(*item);
        if (item->menu()) {
            CollectMenuPaths(*item->menu(), here, paths, order);
        } else if (item->data().isValid() && !paths.count(item->data().toInt())) {
            paths[item->data().toInt()] = here;
            order.push_back(item->data().toInt());
        }
    }
}

}  // namespace

std::vector<ActionKeys> WindowActionKeys(const QWidget& window) {
    std::map<int, QString> paths;
    std::vector<int> order;
    if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
        for (QAction* top : main->menuBar()->actions()) {
            if (top->menu()) CollectMenuPaths(*top->menu(), ItemName(*top), paths, order);
        }
    }
    // Every key of every action, the menu items' and the accelerators',
    // gathered by the command it runs.
    std::map<int, QStringList> keys;
    std::map<int, QString> ownText;
    for (const QAction* a : window.findChildren<QAction*>()) {
        const int command = a->data().isValid() ? a->data().toInt() : -1;
        for (const QKeySequence& k : a->shortcuts()) {
            const QString text = k.toString(QKeySequence::PortableText);
            QStringList& list = keys[command];
            if (!list.contains(text)) list.append(text);
        }
        if (!a->shortcuts().isEmpty() && !ItemName(*a).isEmpty()) ownText[command] = ItemName(*a);
    }
    std::vector<ActionKeys> lines;
    for (int command : order) {
        const auto found = keys.find(command);
        if (found == keys.end()) continue;
        lines.push_back({command, found->second, paths[command]});
        keys.erase(found);
    }
    // Keys of no menu item: what the action says of itself, or that they do nothing.
    for (const auto& [command, list] : keys) {
        const auto text = ownText.find(command);
        lines.push_back({command, list,
                         text != ownText.end() ? text->second : QString("kept from the original key table; does nothing")});
    }
    return lines;
}

// The span points into a constant table, so it stays valid for the whole run.
std::span<const ShortcutLine> AddedShortcuts() { return kAddedLines; }

ShortcutsDialog::ShortcutsDialog(QWidget* owner, const std::vector<ActionKeys>& actionKeys)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("ShortcutsDialog");
    setWindowTitle("ShortCuts");
    setAttribute(Qt::WA_DeleteOnClose);
    UseTemplateFont(*this);
    const DialogUnits du(font());

    auto* mouse = new QGroupBox("Mouse", this);
    du.Place(mouse, 5, 11, 182, 81);
    auto* keyboard = new QGroupBox("Keyboard", this);
    du.Place(keyboard, 5, 96, 182, 78);

    // A line is never cut short: where our font runs wider than the
    // template's box, the box and the window grow to fit it.
    int right = du.X(193);
    auto addLines = [&](const auto& lines) {
        for (const StaticLine& line : lines) {
            auto* label = new QLabel(QString::fromLatin1(line.text), this);
            label->setTextFormat(Qt::PlainText);
            QRect box = du.Rect(line.x, line.y, line.w, line.h);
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
    // The window's own keys first, as its actions bind them.
    for (const ActionKeys& line : actionKeys) {
        auto* keys = new QLabel(line.keys.join(", "), added);
        keys->setObjectName("ActionKeys");
        keys->setTextFormat(Qt::PlainText);
        grid->addWidget(keys, row, 0);
        auto* does = new QLabel(line.does, added);
        does->setTextFormat(Qt::PlainText);
        grid->addWidget(does, row, 1);
        ++row;
    }
    for (const ShortcutLine& line : kAddedLines) {
        for (int column : {0, 1}) {
            auto* label = new QLabel(QString::fromUtf8(column == 0 ? line.keys : line.does), added);
            label->setTextFormat(Qt::PlainText);
            grid->addWidget(label, row, column);
        }
        ++row;
    }
    const QSize wanted = added->sizeHint();
    const int addedTop = du.Y(178);
    right = std::max(right, du.X(5) + wanted.width() + du.X(6));
    added->setGeometry(du.X(5), addedTop, right - du.X(11), wanted.height());
    for (QGroupBox* group : {mouse, keyboard}) {
        QRect g = group->geometry();
        g.setRight(std::max(g.right(), right - du.X(6)));
        group->setGeometry(g);
    }
    const int okTop = addedTop + wanted.height() + du.Y(7);

    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(QRect(QPoint((right - du.X(50)) / 2, okTop), du.Size(50, 14)));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(right, okTop + du.Y(14) + du.Y(9));
}

ShortcutsDialog* ShortcutsDialog::Open(QWidget* owner) {
    auto* dialog = new ShortcutsDialog(owner, WindowActionKeys(*owner));
    dialog->move(815, 10);
    dialog->show();
    return dialog;
}

}  // namespace vantrel
