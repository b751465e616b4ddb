// Dialog templates as data: each control's kind, identifier, text and place
// in dialog units, and the conversion of dialog units to pixels from the
// dialog font's metrics.
#pragma once

#include <QRect>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "ui/control_ids.h"

class QDialog;
class QFontMetrics;
class QGroupBox;
class QLabel;
class QWidget;

namespace vantrel {

enum class ControlKind {
    ListView,
    CheckBox,
    GroupBox,
    PushButton,
    DefaultPushButton,
    EditBox,
    Label,
    CentredLabel,
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
};

struct DialogTemplate {
    const char* caption;
    int width, height;  // dialog units
    std::span<const ControlTemplate> controls;
};

// Template 130, the node editor.
extern const DialogTemplate kNodeEditorTemplate;
// Template 135, the column value set dialog.
extern const DialogTemplate kColumnValueTemplate;

// x * letter width / 4 and y * font height / 8, rounded; the letter width is
// the mean advance of A-Z and a-z.
QRect DialogUnitsToPixels(const QRect& units, const QFontMetrics& metrics);

// The controls of a template, made children of the dialog in template order
// (which is also the tab order); group boxes sit beneath the other controls.
struct BuiltDialog {
    std::vector<std::pair<int, QWidget*>> byId;
    std::vector<QLabel*> labels;
    std::vector<QGroupBox*> groups;

    QWidget* Find(int id) const;
    QLabel* LabelWithText(const char* text) const;
};

// Dialog templates ask for an 8-point dialog font: the system's sans at 8 points.
void UseTemplateFont(QWidget& dialog);

// Builds the caption, the fixed client size and every control. List views
// are made by `makeListView` (the caller chooses their class).
using ListViewMaker = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;
BuiltDialog BuildDialog(QDialog& dialog, const DialogTemplate& layout, const ListViewMaker& makeListView);

}  // namespace vantrel
