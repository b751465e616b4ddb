#include "ui/node_editor_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "ui/box_exchange.h"
#include "ui/column_value_dialog.h"
#include "ui/dialog_numbers.h"
#include "ui/object_icons.h"
#include "ui/row_list.h"

namespace vantrel {
namespace {

constexpr QPoint kScreenPosition(815, 10);
constexpr const char* kObjectListHeading = " Item Name,80;ID,45";
constexpr int kNodeRows = PathObject::kNodeSlots;

// The widest values a column usually shows, that it must show whole.
constexpr const char* kWidestRowNumber = "11";
constexpr const char* kWidestSmallInt = "-10";
constexpr const char* kWidestPosition = "-1500.000";
constexpr const char* kWidestObjectId = "4999";

struct NodeColumn {
    const char* title;
    int width;           // the least width
    const char* widest;  // null: the column keeps its width
};

constexpr NodeColumn kNodeColumns[] = {
    {"", 20, kWidestRowNumber},    {"I", 18, kWidestSmallInt},    {"N", 24, kWidestSmallInt},
    {"UnKnown", 0, nullptr},       {"X pos", 62, kWidestPosition}, {"Y pos", 62, kWidestPosition},
    {"Z pos", 50, kWidestPosition}, {"", 24, kWidestSmallInt},     {"", 18, kWidestSmallInt},
    {"", 18, kWidestSmallInt},     {"", 18, kWidestSmallInt},     {"", 18, kWidestSmallInt},
    {"", 18, kWidestSmallInt},
};

// What the game reads from each node field; the captions are too short to say it.
constexpr const char* kFieldTips[PathNode::kFieldCount] = {
    "Kind: 1 an end node, 2 an inner node (0: no node)",
    "Next node: the node of this object it links to (-1: none)",
    "Unknown: kept as the file has it; no box edits it",
    "X: in the editor's units, a sixteenth of the file's",
    "Y: in the editor's units, a sixteenth of the file's",
    "Z: in the editor's units, a sixteenth of the file's",
    "Wideness: the median width (0 to 15)",
    "Flag1: the left lanes",
    "Flag2: the right lanes",
    "Flag3: the speed limit (0 to 3)",
    "Flag4: bit flags, 1 disabled, 2 roadblock, 4 between levels",
    "Flag5: the spawn rate (0 to 1)",
};
constexpr const char* kRowNumberTip = "The node's number in its object (0 to 11)";

// Each edit box is named by the label beside it.
constexpr std::pair<const char*, int> kBoxLabels[] = {
    {"Kind :", kIdKindBox}, {"Next Node:", kIdNextNodeBox}, {"X :", kIdXBox},       {"Y :", kIdYBox},
    {"Z :", kIdZBox},       {"Wideness", kIdWidenessBox},   {"Flag1", kIdFlag1Box}, {"Flag2", kIdFlag2Box},
    {"Flag3", kIdFlag3Box}, {"Flag4", kIdFlag4Box},         {"Flag5", kIdFlag5Box},
};

}  // namespace

// The eleven edit boxes in exchange order, with the field each one shows.
const std::array<NodeEditorDialog::EditBox, 11> NodeEditorDialog::kEditBoxes = {{
    {kIdKindBox, kFieldKind, [](NodeEditorDialog& d) { return &d.editKind; }, nullptr},
    {kIdNextNodeBox, kFieldNextNode, [](NodeEditorDialog& d) { return &d.editNextNode; }, nullptr},
    {kIdXBox, kFieldX, nullptr, [](NodeEditorDialog& d) { return &d.editX; }},
    {kIdYBox, kFieldY, nullptr, [](NodeEditorDialog& d) { return &d.editY; }},
    {kIdZBox, kFieldZ, nullptr, [](NodeEditorDialog& d) { return &d.editZ; }},
    {kIdWidenessBox, kFieldWideness, [](NodeEditorDialog& d) { return &d.editWideness; }, nullptr},
    {kIdFlag1Box, kFieldFlag1, [](NodeEditorDialog& d) { return &d.editFlag1; }, nullptr},
    {kIdFlag2Box, kFieldFlag2, [](NodeEditorDialog& d) { return &d.editFlag2; }, nullptr},
    {kIdFlag3Box, kFieldFlag3, [](NodeEditorDialog& d) { return &d.editFlag3; }, nullptr},
    {kIdFlag4Box, kFieldFlag4, [](NodeEditorDialog& d) { return &d.editFlag4; }, nullptr},
    {kIdFlag5Box, kFieldFlag5, nullptr, [](NodeEditorDialog& d) { return &d.editFlag5; }},
}};

namespace {

QString TypeText(ObjectType type) {
    const std::string_view text = ObjectTypeText(type);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Rows as tall as the list's height allows for twelve, at most a little
// taller than the text: the node list has no vertical scroll bar, only a
// horizontal one when its columns are wider than the list.
void FitRows(ReportListView& list, int rows) {
    const int textHeight = list.fontMetrics().height();
    const int inside = list.width() - 2 * list.frameWidth();
    QHeaderView* header = list.horizontalHeader();
    const bool mayScroll = list.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const bool sideways = mayScroll && header->length() > inside;
    const int barHeight = list.horizontalScrollBar()->sizeHint().height();
    const int bar = sideways ? barHeight : 0;
    // A style with a tall header (Windows' has 25 pixels) gives up what the
    // rows need at the text's height above a bar, whether the bar shows or not.
    const int headerHint = header->sizeHint().height();
    const int spare = list.height() - 2 * list.frameWidth() - (mayScroll ? barHeight : 0) - rows * textHeight;
    header->setFixedHeight(std::clamp(spare, std::min(textHeight, headerHint), headerHint));
    const int room = list.height() - 2 * list.frameWidth() - header->height() - bar;
    const int height = std::max(textHeight, std::min(textHeight + 4, room / rows));
    list.verticalHeader()->setMinimumSectionSize(0);
    list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list.verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace

NodeEditorDialog::NodeEditorDialog(QWidget* owner, NodeEditorHost& host) : QDialog(owner), host_(host) {
    setObjectName(QStringLiteral("NodeEditorDialog"));
    controls_ =
        BuildDialog(*this, kNodeEditorTemplate, [](const ControlTemplate& control, QWidget* parent) -> QWidget* {
            if (control.id == kIdObjectList) return new RowList(parent);
            return new ReportListView(parent);
        });
    objectList = static_cast<RowList*>(Control(kIdObjectList));
    nodeList = static_cast<ReportListView*>(Control(kIdNodeList));
    carsBox = static_cast<QCheckBox*>(Control(kIdCarsBox));
    pedsBox = static_cast<QCheckBox*>(Control(kIdPedsBox));
    boatsBox = static_cast<QCheckBox*>(Control(kIdBoatsBox));
    objectList->setAccessibleName(QStringLiteral("Objects"));
    nodeList->setAccessibleName(QStringLiteral("Nodes"));
    NameBoxesByLabels();

    connect(objectList, &ReportListView::rowChanged, this, &NodeEditorDialog::OnObjectRowChanged, Qt::DirectConnection);
    connect(objectList, &ReportListView::rowDoubleClicked, this, &NodeEditorDialog::OnObjectDoubleClick, Qt::DirectConnection);
    connect(nodeList, &ReportListView::rowChanged, this, &NodeEditorDialog::OnNodeRowChanged, Qt::DirectConnection);
    connect(nodeList, &ReportListView::rowClicked, this, &NodeEditorDialog::OnNodeClick, Qt::DirectConnection);
    // A row reached with the keys is picked as a click would pick it, so that
    // the row the boxes show is the node Modify writes.
    connect(nodeList, &ReportListView::rowMovedByKey, this, &NodeEditorDialog::OnNodeClick, Qt::DirectConnection);
    connect(nodeList, &ReportListView::rowDoubleClicked, this, &NodeEditorDialog::OnNodeDoubleClick, Qt::DirectConnection);
    connect(nodeList->horizontalHeader(), &QHeaderView::sectionClicked, this, &NodeEditorDialog::OnNodeColumnClick);

    const auto onClick = [this](int id, auto handler) {
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, handler);
    };
    onClick(kIdTypeNone, [this] { OnTypeButton(ObjectType::None); });
    onClick(kIdTypeCar, [this] { OnTypeButton(ObjectType::Car); });
    onClick(kIdTypePed, [this] { OnTypeButton(ObjectType::Ped); });
    onClick(kIdTypeBoat, [this] { OnTypeButton(ObjectType::Boat); });
    onClick(kIdModify, [this] { OnModify(); });
    // toggled, not clicked: keyboard, accessibility and data exchange change the box too.
    connect(static_cast<QCheckBox*>(Control(kIdDisableMap)), &QCheckBox::toggled, this,
            [this](bool checked) { OnDisableMap(checked); });
    connect(static_cast<QCheckBox*>(Control(kIdDisableLineCaps)), &QCheckBox::toggled, this,
            [this](bool checked) { OnDisableLineCaps(checked); });

    SyncBoxes(false);
}

NodeEditorDialog::~NodeEditorDialog() {
    // The lists release their rows while they are destroyed, after this
    // object is gone: those reports must not reach it (nor the host, which
    // may already be gone).
    objectList->disconnect(this);
    nodeList->disconnect(this);
}

void NodeEditorDialog::Open() {
    move(kScreenPosition);
    show();
    SetUpObjectList();
    SetUpNodeList();
    CheckCars();
}

void NodeEditorDialog::SetUpObjectList() {
    objectList->DefineColumns(QString::fromLatin1(kObjectListHeading));
    objectList->SetIconList(&ObjectIcons());
    objectList->setIconSize(QSize(ObjectIconList::kCellSize, ObjectIconList::kCellSize));
    for (const ObjectType type : {ObjectType::None, ObjectType::Car, ObjectType::Ped, ObjectType::Boat}) {
        objectList->WidenColumnToShow(0, TypeText(type), true);
    }
    objectList->WidenColumnToShow(1, QString::fromLatin1(kWidestObjectId));
    FitRows(*objectList, 1);
}

void NodeEditorDialog::SetUpNodeList() {
    nodeList->setShowGrid(true);
    // Widened columns scroll sideways; the twelve rows always fit.
    nodeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    nodeList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    nodeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < static_cast<int>(std::size(kNodeColumns)); ++column) {
        const NodeColumn& heading = kNodeColumns[column];
        nodeList->InsertColumn(column, QString::fromLatin1(heading.title), heading.width);
        if (heading.widest) nodeList->WidenColumnToShow(column, QString::fromLatin1(heading.widest));
        nodeList->SetColumnTip(column, QString::fromLatin1(column == 0 ? kRowNumberTip : kFieldTips[column - 1]));
    }
    QPalette palette = nodeList->palette();
    palette.setColor(QPalette::Base, QColor(240, 240, 240));
    nodeList->setPalette(palette);
    for (int row = 0; row < kNodeRows; ++row) nodeList->InsertRow(row, QString::fromStdString(FormatInt(row)));
    FitRows(*nodeList, kNodeRows);
    // The bar takes room from the rows when it comes and gives it back when it goes.
    connect(nodeList->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { FitRows(*nodeList, kNodeRows); });
}

void NodeEditorDialog::NameBoxesByLabels() {
    for (const auto& [text, id] : kBoxLabels) {
        if (QLabel* label = controls_.LabelWithText(text)) label->setBuddy(Control(id));
    }
    for (const EditBox& box : kEditBoxes) Control(box.id)->setToolTip(QString::fromLatin1(kFieldTips[box.field]));
}

// --- Data exchange -------------------------------------------------------------

bool NodeEditorDialog::SyncBoxes(bool take) {
    struct Entry {
        int id;
        std::int32_t* integer;
        float* real;
    };
    const Entry entries[] = {
        {kIdKindBox, &editKind, nullptr},
        {kIdNextNodeBox, &editNextNode, nullptr},
        {kIdXBox, nullptr, &editX},
        {kIdYBox, nullptr, &editY},
        {kIdZBox, nullptr, &editZ},
        {kIdWidenessBox, &editWideness, nullptr},
        {kIdFlag1Box, &editFlag1, nullptr},
        {kIdFlag2Box, &editFlag2, nullptr},
        {kIdFlag3Box, &editFlag3, nullptr},
        {kIdFlag4Box, &editFlag4, nullptr},
        {kIdFlag5Box, nullptr, &editFlag5},
        {kIdDisableMap, &mapDisabled, nullptr},
        {kIdDisableLineCaps, &lineCapsDisabled, nullptr},
    };
    for (const Entry& entry : entries) {
        QWidget* control = Control(entry.id);
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            if (take) {
                *entry.integer = check->isChecked() ? 1 : 0;
            } else {
                check->setChecked(*entry.integer != 0);
            }
            continue;
        }
        auto& box = *static_cast<QLineEdit*>(control);
        if (!take) {
            entry.integer ? ShowInt(box, *entry.integer) : ShowReal(box, *entry.real);
        } else if (!(entry.integer ? TakeInt(box, *entry.integer) : TakeReal(box, *entry.real))) {
            return false;
        }
    }
    return true;
}

void NodeEditorDialog::ZeroEditMembers() {
    editKind = editNextNode = editWideness = 0;
    editFlag1 = editFlag2 = editFlag3 = editFlag4 = 0;
    editX = editY = editZ = editFlag5 = 0;
}

// --- The network as the editor sees it -------------------------------------------

const PathNode* NodeEditorDialog::NodeAt(int object, int node) const {
    if (object < 0 || object >= PathNetwork::kSlots || node < 0 || node >= PathObject::kNodeSlots) return nullptr;
    return &host_.Document().Network().objects[object].nodes[node];
}

bool NodeEditorDialog::NodeIsEmpty(int object, int node) const {
    const PathNode* found = NodeAt(object, node);
    return !found || found->kind == 0;
}

int NodeEditorDialog::ListedObjectOfRow(int row) const { return LeadingInt(objectList->RowText(row, 1).toStdString()); }

// --- Handlers --------------------------------------------------------------------

void NodeEditorDialog::OnObjectRowChanged(int row) {
    listedObject = ListedObjectOfRow(row);
    host_.Refresh().RefreshNodeGrid(listedObject);
}

void NodeEditorDialog::OnObjectDoubleClick(int row) {
    const int id = ListedObjectOfRow(row);
    host_.Document().SetSelection({id, -1});
    nodeList->ClearRowStates();
    host_.CenterOnNode(id, 0);
    host_.Refresh().Repaint();
}

void NodeEditorDialog::OnNodeRowChanged(int row) {
    listedRow = row;
    const PathNode* node = NodeAt(listedObject, row);
    if (!node || node->kind == 0) {
        ShowNode(0, -1);
        return;
    }
    if (listedObject != host_.Document().CurrentSelection().selectedObject) return;
    ShowNode(listedObject, row);
}

void NodeEditorDialog::ShowNode(int object, int node) {
    const PathNode* shown = node < 0 ? nullptr : NodeAt(object, node);
    if (!shown) {
        ZeroEditMembers();
    } else {
        editKind = TruncateToInt(shown->kind);
        editNextNode = TruncateToInt(shown->nextNode);
        editX = shown->x;
        editY = shown->y;
        editZ = shown->z;
        editWideness = TruncateToInt(shown->wideness);
        editFlag1 = TruncateToInt(shown->flag1);
        editFlag2 = TruncateToInt(shown->flag2);
        editFlag3 = TruncateToInt(shown->flag3);
        editFlag4 = TruncateToInt(shown->flag4);
        editFlag5 = shown->flag5;
    }
    SyncBoxes(false);
    shownObject_ = shown ? object : 0;
    shownNode_ = shown ? node : -1;
    for (std::size_t i = 0; i < kEditBoxes.size(); ++i) shownTexts_[i] = Box(kEditBoxes[i].id).text();
}

void NodeEditorDialog::DocumentChanged(const PathDocument& document, const DocumentChange& change) {
    // The boxes follow the selected node: when another node is selected, and
    // when the selected node's fields change by any edit.
    const Selection& selection = document.CurrentSelection();
    if (selection.selectedObject == 0 || selection.selectedNode == -1) return;
    const bool touched = change.TouchesObjects() && selection.selectedObject >= change.firstObject &&
                         selection.selectedObject <= change.lastObject;
    if (!change.selection && !touched && !change.restored) return;
    if (NodeIsEmpty(selection.selectedObject, selection.selectedNode)) return;
    ShowNode(selection.selectedObject, selection.selectedNode);
}

QLineEdit& NodeEditorDialog::Box(int id) const { return *static_cast<QLineEdit*>(Control(id)); }

void NodeEditorDialog::OnNodeClick(int row) {
    PathDocument& document = host_.Document();
    if (listedObject != document.CurrentSelection().selectedObject || NodeIsEmpty(listedObject, row)) return;
    document.SetSelection({listedObject, row});
    host_.Refresh().Repaint();
}

void NodeEditorDialog::OnNodeDoubleClick(int row) {
    if (NodeIsEmpty(listedObject, row)) return;
    host_.Document().SetSelection({listedObject, row});
    host_.CenterOnNode(listedObject, row);
    host_.Refresh().Repaint();
}

void NodeEditorDialog::OnModify() {
    if (NodeIsEmpty(listedObject, listedRow)) return;
    const Selection selection = host_.Document().CurrentSelection();
    if (selection.selectedObject == 0 || selection.selectedNode == -1) return;
    if (listedObject != selection.selectedObject) return;
    // The boxes are written into the node they show, and only there.
    if (shownObject_ != selection.selectedObject || shownNode_ != selection.selectedNode) return;
    const PathNode* shown = NodeAt(shownObject_, shownNode_);
    if (!shown) return;
    // A box without a number has shown its message and holds the focus; the
    // node stays as it was.
    if (!SyncBoxes(true)) return;
    // A box still showing what it was filled with leaves its field exactly
    // as it is (the boxes round), and `unknown` has no box.
    PathNode node = *shown;
    for (std::size_t i = 0; i < kEditBoxes.size(); ++i) {
        const EditBox& box = kEditBoxes[i];
        if (Box(box.id).text() == shownTexts_[i]) continue;
        node.field(box.field) = box.integer ? static_cast<float>(*box.integer(*this)) : *box.real(*this);
    }
    host_.Document().SetNode(shownObject_, shownNode_, node);
    host_.Refresh().RefreshNodeGrid(selection.selectedObject);
    host_.Refresh().Repaint();
}

void NodeEditorDialog::OnNodeColumnClick(int column) {
    clickedColumn = column;
    ColumnValueDialog dialog(*this);
    dialog.exec();
}

void NodeEditorDialog::OnTypeButton(ObjectType type) { host_.SetObjectType(listedObject, type); }

void NodeEditorDialog::OnDisableMap(bool checked) {
    mapDisabled = checked ? 1 : 0;
    host_.Refresh().Repaint();
}

void NodeEditorDialog::OnDisableLineCaps(bool checked) {
    lineCapsDisabled = checked ? 1 : 0;
    host_.Refresh().Repaint();
}

// --- NodeEditorPanel --------------------------------------------------------------

void NodeEditorDialog::AppendObjectRow(int number, ObjectType type) {
    const QString text = TypeText(type);
    objectList->AppendRow({text, QString::fromStdString(FormatInt(number))});
    objectList->SetRowItem(number - 1, text, ObjectTypeIcon(type));
}

void NodeEditorDialog::DeleteAllObjectRows() { objectList->DeleteAllItems(); }

void NodeEditorDialog::RewriteObjectRow(int row, ObjectType type) {
    objectList->SetRowItem(row, TypeText(type), ObjectTypeIcon(type));
}

void NodeEditorDialog::SelectObjectRow(int row) {
    objectList->SelectRowOnly(row);
    if (row >= 0 && row < objectList->RowCount()) {
        objectList->scrollTo(objectList->model()->index(row, 0), QAbstractItemView::EnsureVisible);
    }
}

void NodeEditorDialog::ClearObjectRowStates() { objectList->ClearRowStates(); }

void NodeEditorDialog::WriteNodeGrid(const PathObject& object) {
    for (int row = 0; row < kNodeRows; ++row) {
        const PathNode& node = object.nodes[row];
        for (int field = 0; field < PathNode::kFieldCount; ++field) {
            const bool position = field == kFieldX || field == kFieldY || field == kFieldZ;
            const QString text = node.kind == 0
                                     ? QString()
                                     : QString::fromStdString(FormatFixed(node.field(field), position ? 3 : 0));
            nodeList->SetRowText(row, field + 1, text);
        }
    }
}

void NodeEditorDialog::SelectNodeRow(int row) { nodeList->SelectRowOnly(row); }

void NodeEditorDialog::ClearNodeRowStates() { nodeList->ClearRowStates(); }

void NodeEditorDialog::ClearNodeGrid() {
    for (int row = 0; row < kNodeRows; ++row) {
        for (int column = 1; column <= PathNode::kFieldCount; ++column) nodeList->SetRowText(row, column, QString());
    }
    nodeList->ClearRowStates();
}

void NodeEditorDialog::CheckCars() { carsBox->setChecked(true); }

DisplaySwitches NodeEditorDialog::Switches() const {
    DisplaySwitches switches;
    switches.carsVisible = carsBox->isChecked();
    switches.pedsVisible = pedsBox->isChecked();
    switches.boatsVisible = boatsBox->isChecked();
    switches.mapDisabled = mapDisabled != 0;
    switches.lineCapsDisabled = lineCapsDisabled != 0;
    return switches;
}

}  // namespace vantrel
