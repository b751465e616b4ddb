/*
 * Holds the layouts of the node editor and the column value dialog as tables in dialog units, and
 * turns such a table into Qt widgets. BuildDialog sets the font first, because every position and
 * size is scaled from that font's metrics, then makes and places one widget per table row. The
 * BuiltDialog it returns is how callers reach the widgets afterwards, by control id or by label
 * text.
 */
#include "ui/dialog_template.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

namespace vantrel {
namespace {

using K = ControlKind;

// Rows run id, kind, text, then x, y, width and height in dialog units. Widgets are created in row
// order, which Qt also takes as the default tab order, so moving a row changes how the keyboard
// walks the dialog. The text of list view and edit box rows is not used.
constexpr ControlTemplate kNodeEditorControls[] = {
    {kIdObjectList, K::ListView, "", 6, 7, 97, 98},
    {kIdCarsBox, K::CheckBox, " Cars", 200, 17, 33, 10},
    {kIdPedsBox, K::CheckBox, " Peds", 200, 33, 33, 10},
    {kIdBoatsBox, K::CheckBox, " Boats", 200, 49, 36, 10},
    {kNoControlId, K::GroupBox, "", 196, 5, 47, 62},
    {kIdNodeList, K::ListView, "", 6, 114, 237, 118},
    {kIdTypeNone, K::PushButton, "Disable", 118, 17, 28, 12},
    {kNoControlId, K::GroupBox, "< Node Edit Box >", 6, 238, 237, 103},
    {kIdTypeCar, K::PushButton, "Car", 118, 32, 28, 12},
    {kIdTypePed, K::PushButton, "Ped", 118, 48, 28, 12},
    {kIdTypeBoat, K::PushButton, "Boat", 118, 64, 28, 12},
    {kNoControlId, K::GroupBox, "Type", 111, 4, 42, 81},
    {kIdKindBox, K::EditBox, "", 38, 253, 17, 14},
    {kIdNextNodeBox, K::EditBox, "", 117, 253, 17, 14},
    {kIdXBox, K::EditBox, "", 38, 281, 43, 14},
    {kIdWidenessBox, K::EditBox, "", 24, 317, 19, 14},
    {kIdFlag1Box, K::EditBox, "", 63, 317, 17, 14},
    {kIdFlag2Box, K::EditBox, "", 99, 317, 17, 14},
    {kIdFlag3Box, K::EditBox, "", 135, 317, 17, 14},
    {kIdFlag4Box, K::EditBox, "", 171, 317, 17, 14},
    {kIdFlag5Box, K::EditBox, "", 207, 317, 17, 14},
    {kNoControlId, K::Label, "Kind :", 17, 256, 19, 8},
    {kNoControlId, K::Label, "Next Node:", 77, 255, 38, 8},
    {kNoControlId, K::Label, "X :", 26, 284, 10, 8},
    {kIdYBox, K::EditBox, "", 106, 281, 43, 14},
    {kNoControlId, K::Label, "Y :", 95, 283, 9, 8},
    {kIdZBox, K::EditBox, "", 175, 281, 43, 14},
    {kNoControlId, K::Label, "Z :", 164, 283, 9, 8},
    {kIdModify, K::DefaultPushButton, "Modify", 183, 248, 51, 16},
    {kNoControlId, K::Label, "Wideness", 17, 306, 30, 8},
    {kNoControlId, K::CentredLabel, "Flag1", 63, 306, 18, 8},
    {kNoControlId, K::CentredLabel, "Flag2", 99, 307, 18, 8},
    {kNoControlId, K::CentredLabel, "Flag3", 135, 307, 18, 8},
    {kNoControlId, K::CentredLabel, "Flag4", 171, 307, 18, 8},
    {kNoControlId, K::CentredLabel, "Flag5", 207, 307, 18, 8},
    {kNoControlId, K::GroupBox, "Coordination", 11, 271, 224, 30},
    {kIdDisableMap, K::CheckBox, "Disable Map.bmp", 171, 79, 72, 8},
    {kNoControlId, K::GroupBox, "BG", 164, 68, 79, 40},
    {kIdDisableLineCaps, K::CheckBox, "Disable line Caps", 171, 92, 67, 10},
    {kIdModifyScope, K::Label, "", 6, 343, 237, 9},
};

// The edit box id has the same number, 1012, as the node editor's kind box. They do not clash
// because Find searches the controls of one built dialog.
constexpr ControlTemplate kColumnValueControls[] = {
    {kIdColumnValueBox, K::EditBox, "", 86, 18, 47, 14},
    {kIdOk, K::DefaultPushButton, "OK", 17, 43, 49, 13},
    {kIdCancel, K::PushButton, "Cancel", 77, 43, 49, 13},
    {kNoControlId, K::Label, "Enter Value to set :", 12, 21, 65, 8},
};

// MulDiv's rounding: to nearest, halves away from zero.
int Scale(int value, int numerator, int denominator) {
    // The product is widened before multiplying so that it cannot overflow an int. Division
    // truncates toward zero, so half the denominator is added in the direction of the sign: 7 * 6
    // / 4 is 10.5 and gives (42 + 2) / 4 = 11, and -7 gives -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

QWidget* MakeControl(const ControlTemplate& control, QDialog& dialog, BuiltDialog& built,
                     const ListViewMaker& makeListView) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case K::ListView:
        // List views come from the caller's maker, whose result BuildDialog uses without a null
        // check, so it must return a widget.
        return makeListView(control, &dialog);
    case K::CheckBox:
        return new QCheckBox(text, &dialog);
    case K::GroupBox: {
        auto* group = new QGroupBox(text, &dialog);
        // A frame to look at: clicks go through to what lies beneath.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        built.groups.push_back(group);
        return group;
    }
    case K::PushButton:
        return new QPushButton(text, &dialog);
    case K::DefaultPushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(true);
        return button;
    }
    case K::EditBox:
        return new QLineEdit(&dialog);
    case K::Label:
    case K::CentredLabel: {
        auto* label = new QLabel(text, &dialog);
        // A QLabel centres its text vertically unless told otherwise, hence the explicit top
        // alignment.
        label->setAlignment((control.kind == K::CentredLabel ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        built.labels.push_back(label);
        return label;
    }
    }
    // Reached only by a kind without a case above; a new kind needs its case first, since
    // BuildDialog dereferences the result.
    return nullptr;
}

}  // namespace

const DialogTemplate kNodeEditorTemplate{"Main", 249, 354, kNodeEditorControls};
const DialogTemplate kColumnValueTemplate{"column value set", 143, 65, kColumnValueControls};

QRect DialogUnitsToPixels(const QRect& units, const QFontMetrics& metrics) {
    // The horizontal base unit is the mean width of the 52 Latin letters,
    // rounded, as dialog managers measure it; the font's own "average
    // character width" is narrower and clips the labels.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // letters / 26 is twice the mean width, so adding 1 and halving rounds to nearest: 338 pixels
    // give 13, then 14 / 2 = 7 for a mean of 6.5.
    const int charWidth = (letters / 26 + 1) / 2;
    const int charHeight = metrics.height();
    // Four horizontal units make one character width and eight vertical units one character
    // height. Position and size are rounded separately, so a right edge can differ by a pixel from
    // its own scaled value: at width 7, x 38 gives 67 and width 17 gives 30, ending at 97, while
    // 55 units alone give 96.
    return QRect(Scale(units.x(), charWidth, 4), Scale(units.y(), charHeight, 8),
                 Scale(units.width(), charWidth, 4), Scale(units.height(), charHeight, 8));
}

// Gives null for an id this dialog lacks, and for kNoControlId, which is never entered in byId.
QWidget* BuiltDialog::Find(int id) const {
    for (const auto& [controlId, widget] : byId) {
        if (controlId == id) return widget;
    }
    return nullptr;
}

// Compares the whole current text, so a label whose text has been changed is no longer found by
// its template text.
QLabel* BuiltDialog::LabelWithText(const char* text) const {
    for (QLabel* label : labels) {
        if (label->text() == QLatin1String(text)) return label;
    }
    return nullptr;
}

void UseTemplateFont(QWidget& dialog) {
    QFont font = QApplication::font();
    font.setPointSize(8);
    dialog.setFont(font);
}

BuiltDialog BuildDialog(QDialog& dialog, const DialogTemplate& layout, const ListViewMaker& makeListView) {
    BuiltDialog built;
    UseTemplateFont(dialog);
    dialog.setWindowTitle(QString::fromLatin1(layout.caption));
    const QFontMetrics metrics(dialog.font());
    dialog.setFixedSize(DialogUnitsToPixels(QRect(0, 0, layout.width, layout.height), metrics).size());
    for (const ControlTemplate& control : layout.controls) {
        QWidget* widget = MakeControl(control, dialog, built, makeListView);
        widget->setGeometry(
            DialogUnitsToPixels(QRect(control.x, control.y, control.width, control.height), metrics));
        if (control.id != kNoControlId) built.byId.emplace_back(control.id, widget);
    }
    // Some groups come after the controls they frame, as "Type" does after its buttons, and would
    // be stacked over them.
    for (QGroupBox* group : built.groups) group->lower();
    return built;
}

}  // namespace vantrel
