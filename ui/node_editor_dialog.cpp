#include "ui/node_editor_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <charconv>
#include <utility>

#include "edit/editor_commands.h"
#include "edit/selection_queries.h"
#include "ui/box_exchange.h"
#include "ui/box_undo_keys.h"
#include "ui/column_value_dialog.h"
#include "ui/dialog_numbers.h"
#include "ui/list_menus.h"
#include "ui/object_icons.h"
#include "ui/row_list.h"

namespace vantrel {
namespace {

constexpr QPoint kScreenPosition(815, 10);
constexpr char kOutOfRangeQuestion[] =
    "The check would report these values, since the game keeps them in smaller ranges. Write them anyway?";
constexpr char kModifyNeedsANode[] =
    "Nothing was written: Modify writes the boxes into the selected node. Pick a node's row or double-click the node.";
constexpr const char* kObjectListHeading = " Item Name,80;ID,45";
constexpr int kNodeRows = PathObject::kNodeSlots;

// The widest values a column usually shows, that it must show whole.
constexpr const char* kWidestRowNumber = "11";
constexpr const char* kWidestSmallInt = "-10";
constexpr const char* kWidestPosition = "-1500.000";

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
    {kIdKindBox, kFieldKind, true},
    {kIdNextNodeBox, kFieldNextNode, true},
    {kIdXBox, kFieldX, false},
    {kIdYBox, kFieldY, false},
    {kIdZBox, kFieldZ, false},
    {kIdWidenessBox, kFieldWideness, true},
    {kIdFlag1Box, kFieldFlag1, true},
    {kIdFlag2Box, kFieldFlag2, true},
    {kIdFlag3Box, kFieldFlag3, true},
    {kIdFlag4Box, kFieldFlag4, true},
    {kIdFlag5Box, kFieldFlag5, false},
}};

namespace {

QString TypeText(ObjectType type) {
    // Made once: every row of a type then shares one string.
    static const std::array<QString, 4> texts = [] {
        std::array<QString, 4> made;
        for (const ObjectType t : {ObjectType::None, ObjectType::Ped, ObjectType::Car, ObjectType::Boat}) {
            const std::string_view text = ObjectTypeText(t);
            made[static_cast<int>(t) + 1] = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        }
        return made;
    }();
    const int index = static_cast<int>(type) + 1;
    if (index >= 0 && index < static_cast<int>(texts.size())) return texts[index];
    const std::string_view text = ObjectTypeText(type);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// An object's number as the ID column shows it ("%d"), written over `text`
// only where it reads otherwise; to_chars, as QString::number takes a detour
// through the locale that costs more than the row.
void WriteObjectId(QString& text, int g) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, g).ptr;
    const QLatin1StringView id(digits, static_cast<qsizetype>(end - digits));
    if (text != id) text = id;
}

QString ObjectId(int g) {
    QString text;
    WriteObjectId(text, g);
    return text;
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
    // toggled, not clicked: keyboard, accessibility and a notice change the box too.
    for (const int id : {kIdCarsBox, kIdPedsBox, kIdBoatsBox, kIdDisableMap, kIdDisableLineCaps}) {
        connect(static_cast<QCheckBox*>(Control(id)), &QCheckBox::toggled, this, [this] { OnSwitchBox(); });
    }

    auto* undoKeys = new BoxUndoKeys(this);
    for (const EditBox& box : kEditBoxes) undoKeys->Watch(&Box(box.id));

    ShowNode(0, -1);
    ShowSwitches();
    InstallListMenus(*this);
    host_.Document().AddObserver(this);
}

NodeEditorDialog::~NodeEditorDialog() {
    host_.Document().RemoveObserver(this);
    // The lists release their rows while they are destroyed, after this
    // object is gone: those reports must not reach it.
    objectList->disconnect(this);
    nodeList->disconnect(this);
    nodeList->horizontalScrollBar()->disconnect(this);
}

void NodeEditorDialog::Open() {
    move(kScreenPosition);
    show();
    SetUpObjectList();
    SetUpNodeList();
    // A new editor shows the cars alone, with the map and the line caps on.
    host_.Document().SetSwitches(DisplaySwitches{});
    ShowSwitches();
    // A window opened on a network that is already there shows it.
    DocumentChange all;
    all.count = true;
    all.types = true;
    all.AddObjects(0, PathNetwork::kSlots - 1);
    ListObjects(all);
    FollowSelection();
    ShowModifyScope();
}

void NodeEditorDialog::SetUpObjectList() {
    objectList->DefineColumns(QString::fromLatin1(kObjectListHeading));
    objectList->SetIconList(&ObjectIcons());
    objectList->setIconSize(QSize(ObjectIconList::kCellSize, ObjectIconList::kCellSize));
    for (const ObjectType type : {ObjectType::None, ObjectType::Car, ObjectType::Ped, ObjectType::Boat}) {
        objectList->WidenColumnToShow(0, TypeText(type), true);
    }
    objectList->WidenColumnToShow(1, QString::number(PathNetwork::kCapacity));  // the widest id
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

// --- The network as the editor sees it -------------------------------------------

const PathNode* NodeEditorDialog::NodeAt(int object, int node) const {
    if (object < 0 || object >= PathNetwork::kSlots || node < 0 || node >= PathObject::kNodeSlots) return nullptr;
    return &host_.Document().Network().objects[object].nodes[node];
}

bool NodeEditorDialog::NodeIsEmpty(int object, int node) const {
    const PathNode* found = NodeAt(object, node);
    return !found || found->kind == 0;
}

// --- Notices ------------------------------------------------------------------------

void NodeEditorDialog::DocumentChanged(const PathDocument& document, const DocumentChange& change) {
    FollowDocument(document, change);
    ShowModifyScope();
}

QString NodeEditorDialog::SetScopeText() const {
    const NodeSet& set = host_.Document().SelectedNodes();
    const int objects = set.ObjectCount();
    return QStringLiteral("%1 nodes in %2 %3")
        .arg(set.Size())
        .arg(objects)
        .arg(objects == 1 ? QStringLiteral("object") : QStringLiteral("objects"));
}

void NodeEditorDialog::ShowModifyScope() {
    // Said before the press: Modify will write more than the one node.
    const QString text = ShowsSet() ? QStringLiteral("Modify writes ") + SetScopeText() : QString();
    auto* label = static_cast<QLabel*>(Control(kIdModifyScope));
    if (label->text() != text) label->setText(text);
}

void NodeEditorDialog::FollowDocument(const PathDocument& document, const DocumentChange& change) {
    if (change.switches) ShowSwitches();
    if (change.count || change.types) ListObjects(change);
    const Selection& selection = document.CurrentSelection();
    const auto touched = [&change](int g) {
        return change.TouchesObjects() && g >= change.firstObject && g <= change.lastObject;
    };
    // An edit of the selected object brings its rows back into the lists, as
    // a change of the selection does.
    if (change.selection || change.count || change.restored || (selection.selectedObject != 0 && touched(selection.selectedObject))) {
        FollowSelection();
    } else if (touched(listedObject)) {
        WriteNodeGrid();
    }
    if (ShowsSet()) {
        if (change.nodeSet || change.TouchesObjects() || change.restored || !showingSet_) ShowSharedValues();
        return;
    }
    if (showingSet_) {
        // The set shrank to one node or none: the boxes show the selected node again.
        ShowNode(0, -1);
        showingSet_ = false;
        if (selection.selectedObject != 0 && selection.selectedNode != -1 &&
            !NodeIsEmpty(selection.selectedObject, selection.selectedNode)) {
            ShowNode(selection.selectedObject, selection.selectedNode);
        }
        return;
    }
    // The boxes follow the selected node: when another node is selected, and
    // when the selected node's fields change by any edit.
    if (selection.selectedObject == 0 || selection.selectedNode == -1) return;
    if (!change.selection && !touched(selection.selectedObject) && !change.restored) return;
    if (NodeIsEmpty(selection.selectedObject, selection.selectedNode)) return;
    ShowNode(selection.selectedObject, selection.selectedNode);
}

void NodeEditorDialog::ListObjects(const DocumentChange& change) {
    const PathNetwork& net = host_.Document().Network();
    const int rows = objectList->RowCount();
    const int count = std::max(0, net.objectCount);
    // Rows stand for objects 1..objectCount in order: when objects went, or
    // the table was put back by an undo or replaced by a Load, the list is
    // made afresh.
    const bool afresh = count < rows || (change.restored && change.count);
    // The rows report their changes as they go; the node list is written
    // once, for the row that reported last.
    const int listedBefore = listedObject;
    listingRows_ = true;
    if (afresh) {
        // Written over the rows there: a Load of thousands of objects into
        // a list of thousands makes no row again.
        objectList->RefillRows(count, [&net](int row, std::vector<QString>& texts, int& icon) {
            const ObjectType type = net.objects[row + 1].type;
            texts.resize(2);
            texts[0] = TypeText(type);
            WriteObjectId(texts[1], row + 1);
            icon = ObjectTypeIcon(type);
        });
    } else {
        if (change.types && rows > 0 && change.TouchesObjects()) {
            const int last = std::min(change.lastObject, rows);
            for (int g = std::max(change.firstObject, 1); g <= last; ++g) {
                if (objectList->RowText(g - 1, 0) != TypeText(net.objects[g].type)) {
                    objectList->SetRowItem(g - 1, TypeText(net.objects[g].type), ObjectTypeIcon(net.objects[g].type));
                }
            }
        }
        // New objects come as one range: their rows go in as one insertion,
        // not a layout of the list per row.
        if (count > rows) {
            std::vector<RowList::NewRow> added;
            added.reserve(static_cast<std::size_t>(count - rows));
            for (int g = rows + 1; g <= count; ++g) {
                const ObjectType type = net.objects[g].type;
                added.push_back({{TypeText(type), ObjectId(g)}, ObjectTypeIcon(type)});
            }
            objectList->AppendRows(std::move(added));
        }
    }
    listingRows_ = false;
    if (listedObject != listedBefore) WriteNodeGrid();
}

void NodeEditorDialog::FollowSelection() {
    const PathDocument& document = host_.Document();
    const Selection& selection = document.CurrentSelection();
    if (selection.selectedObject >= 1 && selection.selectedObject <= document.Network().objectCount) {
        const int row = selection.selectedObject - 1;
        // Selecting the row lists its object (the row reports its change).
        if (!objectList->IsRowSelected(row) || listedObject != selection.selectedObject) {
            objectList->SelectRowOnly(row);
            listedObject = selection.selectedObject;
        }
        objectList->scrollTo(objectList->model()->index(row, 0), QAbstractItemView::EnsureVisible);
        WriteNodeGrid();
        // A row the user has just picked keeps its focus.
        if (selection.selectedNode == -1) {
            nodeList->ClearRowStates();
        } else if (!nodeList->IsRowSelected(selection.selectedNode)) {
            nodeList->SelectRowOnly(selection.selectedNode);
        }
        return;
    }
    objectList->ClearRowStates();
    nodeList->ClearRowStates();
    WriteNodeGrid();
}

void NodeEditorDialog::WriteNodeGrid() {
    const PathNode* nodes = NodeAt(listedObject, 0);
    std::vector<QString> texts(PathNode::kFieldCount);
    for (int row = 0; row < kNodeRows; ++row) {
        for (int field = 0; field < PathNode::kFieldCount; ++field) {
            QString& text = texts[static_cast<std::size_t>(field)];
            text.clear();
            if (nodes && nodes[row].kind != 0) {
                const bool position = field == kFieldX || field == kFieldY || field == kFieldZ;
                text = QString::fromStdString(FormatFixed(nodes[row].field(field), position ? 3 : 0));
            }
        }
        // A row at a time: the list redraws what changed once, not per cell.
        nodeList->SetRowTexts(row, 1, texts);
    }
}

void NodeEditorDialog::ShowSwitches() {
    const DisplaySwitches& switches = host_.Document().Switches();
    const std::pair<int, bool> boxes[] = {{kIdCarsBox, switches.carsVisible},
                                          {kIdPedsBox, switches.pedsVisible},
                                          {kIdBoatsBox, switches.boatsVisible},
                                          {kIdDisableMap, switches.mapDisabled},
                                          {kIdDisableLineCaps, switches.lineCapsDisabled}};
    for (const auto& [id, on] : boxes) {
        auto* box = static_cast<QCheckBox*>(Control(id));
        if (box->isChecked() != on) box->setChecked(on);
    }
}

DisplaySwitches NodeEditorDialog::Switches() const { return host_.Document().Switches(); }

// --- Handlers --------------------------------------------------------------------

void NodeEditorDialog::OnObjectRowChanged(int row) {
    listedObject = row + 1;
    if (listingRows_) return;
    WriteNodeGrid();
    const Selection& selection = host_.Document().CurrentSelection();
    if (listedObject == selection.selectedObject && selection.selectedNode != -1) {
        nodeList->SelectRowOnly(selection.selectedNode);
    }
}

void NodeEditorDialog::OnObjectDoubleClick(int row) {
    const int id = row + 1;
    host_.Document().SetSelection({id, -1});
    nodeList->ClearRowStates();
    host_.CenterOnNode(id, 0);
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
    for (std::size_t i = 0; i < kEditBoxes.size(); ++i) {
        const EditBox& edit = kEditBoxes[i];
        QLineEdit& box = Box(edit.id);
        const float value = shown ? shown->field(edit.field) : 0.0f;
        edit.integer ? ShowInt(box, TruncateToInt(value)) : ShowReal(box, value);
        shownTexts_[i] = box.text();
    }
    shownObject_ = shown ? object : 0;
    shownNode_ = shown ? node : -1;
}

QLineEdit& NodeEditorDialog::Box(int id) const { return *static_cast<QLineEdit*>(Control(id)); }

void NodeEditorDialog::OnNodeClick(int row) {
    PathDocument& document = host_.Document();
    if (listedObject != document.CurrentSelection().selectedObject || NodeIsEmpty(listedObject, row)) return;
    SelectOneNode(row);
}

void NodeEditorDialog::OnNodeDoubleClick(int row) {
    if (NodeIsEmpty(listedObject, row)) return;
    SelectOneNode(row);
    host_.CenterOnNode(listedObject, row);
}

void NodeEditorDialog::SelectOneNode(int row) {
    PathDocument& document = host_.Document();
    document.SetSelection({listedObject, row});
    // One node picked ends the set, so that Modify writes the node the boxes
    // show; with Alt the node joins the set, as Alt adds in the view.
    if (!(QGuiApplication::keyboardModifiers() & Qt::AltModifier)) {
        document.SetSelectedNodes({});
    } else {
        NodeSet set = document.SelectedNodes();
        set.Insert(MakeNodeRef(listedObject, row));
        document.SetSelectedNodes(std::move(set));
    }
}

bool NodeEditorDialog::ShowsSet() const { return host_.Document().SelectedNodes().Size() > 1; }

void NodeEditorDialog::ShowSharedValues() {
    const SharedFields shared = SharedValues(host_.Document().Network(), host_.Document().SelectedNodes());
    for (std::size_t i = 0; i < kEditBoxes.size(); ++i) {
        const EditBox& edit = kEditBoxes[i];
        QLineEdit& box = Box(edit.id);
        if (const auto value = shared[edit.field]) {
            edit.integer ? ShowInt(box, TruncateToInt(*value)) : ShowReal(box, *value);
        } else {
            box.clear();  // mixed
        }
        shownTexts_[i] = box.text();
    }
    shownObject_ = 0;
    shownNode_ = -1;
    showingSet_ = true;
}

bool NodeEditorDialog::ChangedFields(FieldWrite& write) {
    // A box still showing what it was filled with leaves its field exactly
    // as it is (the boxes round; a mixed box left blank keeps every node's
    // own value), and `unknown` has no box. A box without a number shows its
    // message and keeps the focus, and nothing is written.
    for (std::size_t i = 0; i < kEditBoxes.size(); ++i) {
        const EditBox& edit = kEditBoxes[i];
        QLineEdit& box = Box(edit.id);
        if (box.text() == shownTexts_[i]) continue;
        std::int32_t whole = 0;
        float real = 0;
        if (!(edit.integer ? TakeInt(box, whole) : TakeReal(box, real))) return false;
        write.write[edit.field] = true;
        write.values.field(edit.field) = edit.integer ? static_cast<float>(whole) : real;
    }
    return true;
}

bool NodeEditorDialog::ConfirmOutOfRange(const FieldWrite& write) {
    const std::vector<std::string> problems = RangeProblems(write);
    if (problems.empty()) return true;
    QString text = QString::fromLatin1(kOutOfRangeQuestion);
    for (const std::string& line : problems) text += "\n" + QString::fromStdString(line);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void NodeEditorDialog::OnModify() {
    // One node or the set, written through the same field write: the one
    // node is the selected node the boxes show, and only it.
    PathDocument& document = host_.Document();
    const bool set = ShowsSet();
    NodeSet nodes;
    if (set) {
        nodes = document.SelectedNodes();
    } else {
        const Selection selection = document.CurrentSelection();
        if (NodeIsEmpty(listedObject, listedRow) || selection.selectedObject == 0 || selection.selectedNode == -1 ||
            listedObject != selection.selectedObject || shownObject_ != selection.selectedObject ||
            shownNode_ != selection.selectedNode || !NodeAt(shownObject_, shownNode_)) {
            host_.Note(kModifyNeedsANode);
            return;
        }
        nodes = NodeSet({MakeNodeRef(shownObject_, shownNode_)});
    }
    FieldWrite write;
    if (!ChangedFields(write)) return;
    // Values out of the game's ranges are asked about before a bulk write.
    if (set && write.Any() && !ConfirmOutOfRange(write)) return;
    const QString scope = set ? SetScopeText() : QString();
    const CommandResult result = commands::Modify(document, nodes, write);
    if (!result.done) {
        host_.Note(result.note);
    } else if (set) {
        host_.Note((QStringLiteral("Modify wrote ") + scope + QStringLiteral(".")).toStdString());
    }
}

void NodeEditorDialog::OnNodeColumnClick(int column) {
    clickedColumn = column;
    ColumnValueDialog dialog(*this);
    dialog.exec();
}

void NodeEditorDialog::OnTypeButton(ObjectType type) { host_.Document().SetObjectType(listedObject, type); }

void NodeEditorDialog::OnSwitchBox() {
    const auto checked = [this](int id) { return static_cast<QCheckBox*>(Control(id))->isChecked(); };
    DisplaySwitches switches;
    switches.carsVisible = checked(kIdCarsBox);
    switches.pedsVisible = checked(kIdPedsBox);
    switches.boatsVisible = checked(kIdBoatsBox);
    switches.mapDisabled = checked(kIdDisableMap);
    switches.lineCapsDisabled = checked(kIdDisableLineCaps);
    host_.Document().SetSwitches(switches);
}

}  // namespace vantrel
