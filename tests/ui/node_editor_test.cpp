/*
 * Exercises the node editor through its lists, boxes, buttons, keys and accessibility interface,
 * and reads the results from the fake host's document. Two states matter throughout: the object
 * and row an editor lists, and the object and node the document has selected. Clicking an object
 * row only lists it, a double-click selects it, and each change of the document brings lists and
 * boxes up to date. Modify writes the selected node, whereas the type buttons act on the listed
 * object. Expected values such as 201.25 follow from SampleObject.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <map>

#include "editor_fixture.h"
#include "tests/support/event_wait.h"
#include "ui/box_exchange.h"

namespace vantrel::test {
namespace {

// BoxTexts and AllBoxes both go through this list, so whole maps can be compared at once. A box
// missing here would go unchecked in those comparisons.
constexpr std::array<int, 11> kBoxIds = {kIdKindBox, kIdNextNodeBox, kIdXBox, kIdYBox, kIdZBox, kIdWidenessBox, kIdFlag1Box, kIdFlag2Box, kIdFlag3Box, kIdFlag4Box, kIdFlag5Box};

using NodeEditor = EditorFixture;

// Node 1 of sample object 2, as its boxes show it.
const std::map<int, QString> kObject2Node1Boxes = {
    {kIdKindBox, "2"}, {kIdNextNodeBox, "2"}, {kIdXBox, "201.25"}, {kIdYBox, "-21"}, {kIdZBox, "9"}, {kIdWidenessBox, "2"},
    {kIdFlag1Box, "1"}, {kIdFlag2Box, "1"}, {kIdFlag3Box, "3"},      {kIdFlag4Box, "4"},   {kIdFlag5Box, "0.5"},
};

std::map<int, QString> BoxTexts(const NodeEditorDialog* editor) {
    std::map<int, QString> texts;
    for (int id : kBoxIds) texts[id] = static_cast<QLineEdit*>(editor->Control(id))->text();
    return texts;
}

std::map<int, QString> AllBoxes(const char* text) {
    std::map<int, QString> texts;
    for (int id : kBoxIds) texts[id] = text;
    return texts;
}

TEST_F(NodeEditor, OpensBesideTheMainWindowWithEmptyListsAndOnlyCarsShown) {
    EXPECT_EQ(editor->windowTitle(), "Main");
    // The owner starts at x 10 and is 800 wide, and the editor opens 5 pixels beyond its right
    // edge: 10 + 800 + 5 = 815, at the same height.
    EXPECT_EQ(editor->pos(), QPoint(815, 10));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->parentWidget(), owner.get());
    EXPECT_TRUE(editor->isWindow());

    // The template's layout, in pixels of the dialog font as dialog units give them.
    const QFontMetrics metrics(editor->font());
    // Uses the same conversion as the layout, so these checks cover only the places in dialog
    // units. The conversion itself is tested by DialogUnits below.
    const auto pixels = [&metrics](int x, int y, int w, int h) {
        return DialogUnitsToPixels(QRect(x, y, w, h), metrics);
    };
    EXPECT_EQ(editor->size(), pixels(0, 0, 249, 354).size());
    const struct {
        int id;
        QRect units;
    } places[] = {{kIdObjectList, {6, 7, 97, 98}},     {kIdNodeList, {6, 114, 237, 118}}, {kIdModify, {183, 248, 51, 16}},
                  {kIdKindBox, {38, 253, 17, 14}}, {kIdFlag5Box, {207, 317, 17, 14}}, {kIdDisableLineCaps, {171, 92, 67, 10}},
                  {kIdTypeBoat, {118, 64, 28, 12}}};
    for (const auto& place : places) {
        EXPECT_EQ(editor->Control(place.id)->geometry(),
                  pixels(place.units.x(), place.units.y(), place.units.width(), place.units.height()))
            << place.id;
    }
    const std::map<int, QString> texts = {{kIdTypeNone, "Disable"}, {kIdTypeCar, "Car"}, {kIdTypePed, "Ped"}, {kIdTypeBoat, "Boat"},
                                          {kIdModify, "Modify"}};
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(static_cast<QPushButton*>(editor->Control(id))->text(), text);
    }
    EXPECT_TRUE(static_cast<QPushButton*>(editor->Control(kIdModify))->isDefault());

    // Object list: two columns, no rows, a header that does not act as a button.
    RowList* objects = editor->objectList;
    EXPECT_EQ(objects->columnCount, 2);
    EXPECT_EQ(objects->ColumnHeading(0), " Item Name");
    EXPECT_GE(objects->horizontalHeader()->sectionSize(0), 80);
    EXPECT_EQ(objects->ColumnHeading(1), "ID");
    EXPECT_GE(objects->horizontalHeader()->sectionSize(1), 45);
    EXPECT_FALSE(objects->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(objects->RowCount(), 0);
    EXPECT_EQ(objects->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(objects->selectionMode(), QAbstractItemView::SingleSelection);

    // Node list: thirteen columns, twelve numbered rows with empty cells.
    ReportListView* nodes = editor->nodeList;
    const std::vector<std::pair<QString, int>> columns = {
        {"", 20}, {"I", 18},  {"N", 24},  {"UnKnown", 0}, {"X pos", 62}, {"Y pos", 62}, {"Z pos", 50},
        {"", 24}, {"", 18},   {"", 18},   {"", 18},       {"", 18},      {"", 18}};
    ASSERT_EQ(nodes->ColumnCount(), 13);
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(nodes->ColumnHeading(c), columns[c].first) << c;
        // At least as wide as ever (wider where a value needs it); UnKnown stays hidden.
        if (columns[c].second == 0) {
            EXPECT_EQ(nodes->horizontalHeader()->sectionSize(c), 0) << c;
        } else {
            EXPECT_GE(nodes->horizontalHeader()->sectionSize(c), columns[c].second) << c;
        }
    }
    ASSERT_EQ(nodes->RowCount(), 12);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(nodes->RowText(r, 0), QString::number(r));
        EXPECT_EQ(NodeRowTexts(r), std::vector<QString>(12));
        EXPECT_FALSE(nodes->IsRowSelected(r));
    }
    EXPECT_TRUE(nodes->showGrid());
    EXPECT_EQ(nodes->palette().color(QPalette::Base), QColor(240, 240, 240));
    EXPECT_TRUE(nodes->horizontalHeader()->sectionsClickable());

    EXPECT_EQ(BoxTexts(editor), AllBoxes("0"));
    const DisplaySwitches switches = editor->Switches();
    EXPECT_TRUE(switches.carsVisible);
    EXPECT_FALSE(switches.pedsVisible);
    EXPECT_FALSE(switches.boatsVisible);
    EXPECT_FALSE(switches.mapDisabled);
    EXPECT_FALSE(switches.lineCapsDisabled);
    EXPECT_FALSE(static_cast<QCheckBox*>(editor->Control(kIdDisableMap))->isChecked());
    EXPECT_FALSE(static_cast<QCheckBox*>(editor->Control(kIdDisableLineCaps))->isChecked());
    // 0 means that no row has been listed yet, since objects are numbered from 1.
    EXPECT_EQ(editor->listedObject, 0);
    EXPECT_EQ(editor->listedRow, 0);
}

// Dialog units: four across make the font's mean letter width and eight
// down its height, each rounded to the nearest pixel, halves away from zero.
TEST(DialogUnits, ScaleByTheFontAndRoundHalvesAway) {
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    // A rectangle of 4 by 8 units measures exactly one mean letter width by one line height, and
    // the other expectations are derived from these two.
    const QRect unit = DialogUnitsToPixels(QRect(0, 0, 4, 8), metrics);
    const int cw = unit.width();
    const int ch = unit.height();
    ASSERT_GT(cw, 0);
    EXPECT_EQ(ch, metrics.height());
    const auto rounded = [](int units, int pixelsPerStep, int step) {
        // Whole-number rounding: with 7 pixels per 4 units, 2 units are 3.5 pixels, and (2 * 2 * 7
        // + 4) / 8 gives 4.
        return (2 * units * pixelsPerStep + step) / (2 * step);  // halves up, all values here positive
    };
    for (int u = 0; u <= 40; ++u) {
        const QRect r = DialogUnitsToPixels(QRect(u, u, u, u), metrics);
        EXPECT_EQ(r.x(), rounded(u, cw, 4)) << u;
        EXPECT_EQ(r.width(), rounded(u, cw, 4)) << u;
        EXPECT_EQ(r.y(), rounded(u, ch, 8)) << u;
        EXPECT_EQ(r.height(), rounded(u, ch, 8)) << u;
    }
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width in use is a whole number of pixels, so it may differ from the true mean of the 52
    // letters by up to half a pixel.
    EXPECT_LE(std::abs(cw - letters / 52.0), 0.5) << "the mean advance of A-Z and a-z";
}

TEST_F(NodeEditor, LoadListsEveryObjectAndLeavesTheLastOneListed) {
    // Unchecked first, so that the check further down proves the load turned it on again.
    editor->carsBox->setChecked(false);
    LoadSample();

    const struct {
        const char* text;
        int icon;
    } rows[] = {{"  Car", 2}, {"  Ped", 0}, {"  Boat", 4}, {"  Car", 2}, {"  Car", 2}, {"  Car", 2}};
    ASSERT_EQ(editor->objectList->RowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(editor->objectList->RowText(r, 0), rows[r].text) << r;
        EXPECT_EQ(editor->objectList->RowText(r, 1), QString::number(r + 1)) << r;
        EXPECT_EQ(editor->objectList->RowIcon(r), rows[r].icon) << r;
        // An icon number alone does not show that there is a picture behind it, so the model's
        // decoration is checked too.
        EXPECT_FALSE(editor->objectList->model()->index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << r;
        ASSERT_NE(editor->objectList->Record(r), nullptr);
        EXPECT_EQ(editor->objectList->Record(r)->texts, (std::vector<QString>{rows[r].text, QString::number(r + 1)}));
    }
    // After a load the last row is the listed one, hence object 6 and, in the node list, its first
    // x of 600.25.
    EXPECT_EQ(editor->listedObject, 6);
    EXPECT_TRUE(editor->carsBox->isChecked());
    // The node list shows the object it lists.
    EXPECT_EQ(NodeRowTexts(0)[3], "600.250");
}

// Objects added after a long list come in as one insertion after its rows,
// and the list stays scrolled where the user left it.
TEST_F(NodeEditor, AddedObjectsComeInAtOnceAndLeaveTheListWhereItWasScrolled) {
    std::vector<PathObject> objects;
    for (int g = 1; g <= 200; ++g) objects.push_back(SampleObject(g, g % 2 ? ObjectType::Car : ObjectType::Ped, 2));
    host.Load(objects);
    ASSERT_EQ(editor->objectList->RowCount(), 200);
    QScrollBar* bar = editor->objectList->verticalScrollBar();
    ASSERT_EVENTUALLY(bar->maximum() > 0);  // the list lays out its rows when the loop runs
    // The middle is used so that a jump to either end would change the value.
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // Created after the load, so it records only the insertion made by the edit below.
    QSignalSpy inserted(editor->objectList->model(), &QAbstractItemModel::rowsInserted);

    host.Edit([](PathNetwork& net) {
        for (int g = 201; g <= 260; ++g) net.objects[g] = SampleObject(g, ObjectType::Boat, 3);
        // Filling the slots is not enough: the count must be raised for the new objects to get
        // rows.
        net.objectCount = 260;
    });

    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 of the signal are the first and last new row. Sixty objects after 200 rows
    // make 200 to 259, in one signal and not sixty.
    EXPECT_EQ(inserted[0].at(1).toInt(), 200);
    EXPECT_EQ(inserted[0].at(2).toInt(), 259);
    EXPECT_EQ(bar->value(), scrolled);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), scrolled) << "laid out anew, still where it was";
    // Rows count from 0 and objects from 1, so the even row 0 shows object 1, a Car, and the odd
    // row 199 shows object 200, a Ped.
    for (int row : {0, 1, 199}) {
        EXPECT_EQ(editor->objectList->RowText(row, 0), row % 2 ? "  Ped" : "  Car") << row;
        EXPECT_EQ(editor->objectList->RowText(row, 1), QString::number(row + 1)) << row;
    }
    for (int row = 200; row < 260; ++row) {
        EXPECT_EQ(editor->objectList->RowText(row, 0), "  Boat") << row;
        EXPECT_EQ(editor->objectList->RowText(row, 1), QString::number(row + 1)) << row;
        EXPECT_EQ(editor->objectList->RowIcon(row), 4) << row;
    }
    EXPECT_EQ(editor->listedObject, 260) << "the last row added is listed";
    EXPECT_EQ(NodeRowTexts(0)[3], "26000.250") << "and its nodes are shown";
}

TEST_F(NodeEditor, ClickingAnObjectRowListsItsNodes) {
    LoadSample();
    Click(editor->objectList, 1);
    EXPECT_EQ(editor->listedObject, 2);
    EXPECT_TRUE(editor->objectList->IsRowSelected(1));
    // The last flag is 0.5 and shows as 0, because halves round to the even number, while wideness
    // 2.7 rounds up to 3.
    EXPECT_EQ(NodeRowTexts(0), (std::vector<QString>{"1", "1", "7", "200.250", "-20.000", "9.000", "3", "1", "0",
                                                     "3", "4", "0"}));
    // Object 2 has three nodes, so row 2 is the end of its chain and the rows from 3 on are blank.
    EXPECT_EQ(NodeRowTexts(2)[1], "-1");
    for (int r = 3; r < 12; ++r) EXPECT_EQ(NodeRowTexts(r), std::vector<QString>(12)) << r;
    // Listing is not selecting.
    EXPECT_EQ(host.sel().selectedObject, 0);
    EXPECT_EQ(host.sel().selectedNode, -1);
    EXPECT_TRUE(host.centred.empty());
}

TEST_F(NodeEditor, DoubleClickingAnObjectRowSelectsAndCentresTheObject) {
    LoadSample();
    // Starts from a selected node, so that there is a marked node row for the double-click to
    // clear.
    host.Select({4, 3});
    ASSERT_TRUE(editor->nodeList->IsRowSelected(3));  // the lists follow the selection
    const int repaints = host.repaints;
    DoubleClick(editor->objectList, 2);
    EXPECT_EQ(host.sel().selectedObject, 3);
    EXPECT_EQ(host.sel().selectedNode, -1);
    EXPECT_EQ(editor->listedObject, 3);
    // Must hold before `back()` is called, which is undefined on an empty vector.
    ASSERT_FALSE(host.centred.empty());
    // The object is selected without a node, and the view is centred on its node 0.
    EXPECT_EQ(host.centred.back(), std::make_pair(3, 0));
    EXPECT_GT(host.repaints, repaints);
    for (int r = 0; r < 12; ++r) {
        EXPECT_FALSE(editor->nodeList->IsRowSelected(r)) << r;
        EXPECT_FALSE(editor->nodeList->IsRowFocused(r)) << r;
    }
}

TEST_F(NodeEditor, ADoubleClickBelowTheLastObjectRowOrWithTheRightButtonDoesNothing) {
    LoadSample();
    const QRect last = editor->objectList->visualRect(editor->objectList->model()->index(5, 0));
    // One row height under the last row. The assertion that follows makes sure the point is still
    // inside the viewport; otherwise the click would not land on the list's empty ground.
    const QPoint below(last.center().x(), last.bottom() + last.height());
    ASSERT_LT(below.y(), editor->objectList->viewport()->height());
    DoubleClickAt(editor->objectList->viewport(), below);
    EXPECT_EQ(host.sel().selectedObject, 0);
    EXPECT_TRUE(host.centred.empty());

    // Nor does a right double-click on a row.
    const QPoint row = RowPoint(editor->objectList, 2);
    QTest::mousePress(editor->objectList->viewport(), Qt::RightButton, {}, row);
    QTest::mouseRelease(editor->objectList->viewport(), Qt::RightButton, {}, row);
    QTest::mouseDClick(editor->objectList->viewport(), Qt::RightButton, {}, row);
    QTest::mouseRelease(editor->objectList->viewport(), Qt::RightButton, {}, row);
    EXPECT_EQ(host.sel().selectedObject, 0);
    EXPECT_TRUE(host.centred.empty());
}

TEST_F(NodeEditor, ClickingANodeOfTheSelectedObjectPicksItAndFillsTheBoxes) {
    LoadSample();
    // The object has to be selected, not just listed, for a single click on a node row to select
    // that node.
    DoubleClick(editor->objectList, 1);  // object 2 selected and listed
    const int repaints = host.repaints;
    Click(editor->nodeList, 1);
    EXPECT_EQ(editor->listedRow, 1);
    EXPECT_EQ(host.sel().selectedObject, 2);
    EXPECT_EQ(host.sel().selectedNode, 1);
    EXPECT_GT(host.repaints, repaints);
    EXPECT_EQ(BoxTexts(editor), kObject2Node1Boxes);
    // The Wideness box shows 2.7 truncated, the list 2.7 rounded.
    EXPECT_EQ(editor->nodeList->RowText(1, 7), "3");

    // An empty row: every box 0, the selection stays.
    Click(editor->nodeList, 5);
    // The listed row follows the click even onto an empty row, while the selected node stays 1.
    // The two may differ, and the boxes then follow the row.
    EXPECT_EQ(editor->listedRow, 5);
    EXPECT_EQ(host.sel().selectedNode, 1);
    EXPECT_EQ(BoxTexts(editor), AllBoxes("0"));
}

TEST_F(NodeEditor, ALargeXShowsRoundedInTheListAndTheBox) {
    PathObject object = SampleObject(1, ObjectType::Car, 2);
    // The list shows three decimals, the box six significant digits, so one value reads 1234.568
    // in one place and 1234.57 in the other.
    object.nodes[0].x = 1234.5678f;
    host.Load({object});
    DoubleClick(editor->objectList, 0);
    Click(editor->nodeList, 0);
    EXPECT_EQ(editor->nodeList->RowText(0, 4), "1234.568");
    EXPECT_EQ(Box(kIdXBox)->text(), "1234.57");
}

TEST_F(NodeEditor, WithAnotherObjectSelectedOnlyADoubleClickSelectsANode) {
    LoadSample();
    host.Select({3, 1});
    Click(editor->objectList, 4);  // lists object 5
    ASSERT_EQ(editor->listedObject, 5);
    // A marker that no sample node holds: if the click refilled the boxes, the 42 would be gone.
    Box(kIdKindBox)->setText("42");
    const PathNetwork before = host.net();
    const int repaints = host.repaints;

    Click(editor->nodeList, 0);
    EXPECT_EQ(host.sel().selectedObject, 3);
    EXPECT_EQ(host.sel().selectedNode, 1);
    EXPECT_EQ(Box(kIdKindBox)->text(), "42");  // the boxes keep what they show
    // The listed row belongs to object 5 and the selected node to object 3. Modify must write
    // neither, so both are checked, as is the number of notices.
    Press(kIdModify);
    EXPECT_EQ(host.net().objects[3].nodes[1].kind, before.objects[3].nodes[1].kind);
    EXPECT_EQ(host.net().objects[5].nodes[0].kind, before.objects[5].nodes[0].kind);
    EXPECT_EQ(host.repaints, repaints);

    DoubleClick(editor->nodeList, 1);
    EXPECT_EQ(host.sel().selectedObject, 5);
    EXPECT_EQ(host.sel().selectedNode, 1);
    ASSERT_FALSE(host.centred.empty());
    EXPECT_EQ(host.centred.back(), std::make_pair(5, 1));
    // The row change came before the selection, and the boxes follow the
    // selected node all the same.
    EXPECT_EQ(Box(kIdXBox)->text(), "501.25");
    EXPECT_NE(Box(kIdKindBox)->text(), "42");

    // Object 5 is now both listed and selected, so a single click is enough to select its node.
    Click(editor->nodeList, 0);
    EXPECT_EQ(host.sel().selectedNode, 0);
    EXPECT_EQ(Box(kIdKindBox)->text(), "1");
    EXPECT_EQ(Box(kIdXBox)->text(), "500.25");
}

TEST_F(NodeEditor, ADoubleClickOnAnEmptyNodeRowDoesNothing) {
    LoadSample();
    Click(editor->objectList, 4);
    // Object 5 has two nodes, so row 7 has no node to select or centre on.
    DoubleClick(editor->nodeList, 7);
    EXPECT_EQ(host.sel().selectedObject, 0);
    EXPECT_TRUE(host.centred.empty());
}

// One run of Modify on node 1 of object 2. `written` lists all twelve fields in the order of the
// list's columns 1 to 12, so it also covers the fields that must stay as they are. `refusedBox` is
// read only when `message` is set.
struct ModifyCase {
    const char* name;
    std::map<int, QString> typed;   // box id -> text
    const char* message;            // nullptr: none
    int refusedBox;                 // the box that keeps the focus, or 0
    std::array<float, 12> written;  // node 1 of object 2 afterwards
    bool byEnter = false;
};

// Node 1 of object 2 before: 2, 2, 7, 201.25, -21, 9, 2.7, 1, 1, 3, 4, 0.5. Only
// the boxes the user changed are written; a box without a number writes nothing.
const ModifyCase kModifyCases[] = {
    {"good values",
     {{kIdKindBox, "1"}, {kIdNextNodeBox, "-1"}, {kIdXBox, " 12.5"}, {kIdYBox, "-3.25"}, {kIdZBox, "4"}, {kIdWidenessBox, "6"}, {kIdFlag1Box, "0"},
      {kIdFlag2Box, "2"}, {kIdFlag3Box, "0"}, {kIdFlag4Box, "1"}, {kIdFlag5Box, "0.75"}},
     nullptr, 0, {1, -1, 7, 12.5f, -3.25f, 4, 6, 0, 2, 0, 1, 0.75f}},
    {"untouched boxes leave their fields exactly, unknown and wideness 2.7 included",
     {}, nullptr, 0, {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"letters in Kind", {{kIdKindBox, "abc"}, {kIdNextNodeBox, "5"}, {kIdXBox, "1"}}, kEnterIntegerMessage, kIdKindBox,
     {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"1.5 in Kind", {{kIdKindBox, "1.5"}}, nullptr, 0, {1, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"trailing letters ignored", {{kIdNextNodeBox, "3xyz"}, {kIdWidenessBox, " 8 wide"}}, nullptr, 0,
     {2, 3, 7, 201.25f, -21, 9, 8, 1, 1, 3, 4, 0.5f}},
    {"letters in X: not even the boxes before it are written", {{kIdKindBox, "1"}, {kIdNextNodeBox, "5"}, {kIdXBox, "x"}, {kIdYBox, "7"}},
     kEnterNumberMessage, kIdXBox, {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"X beyond a float", {{kIdNextNodeBox, "4"}, {kIdXBox, "1e39"}}, kEnterNumberMessage, kIdXBox,
     {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"infinity in Y", {{kIdXBox, "3"}, {kIdYBox, "inf"}}, kEnterNumberMessage, kIdYBox,
     {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"nan in Flag5", {{kIdFlag4Box, "9"}, {kIdFlag5Box, "nan"}}, kEnterNumberMessage, kIdFlag5Box,
     {2, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}},
    {"Enter in a box", {{kIdKindBox, "1"}}, nullptr, 0, {1, 2, 7, 201.25f, -21, 9, 2.7f, 1, 1, 3, 4, 0.5f}, true},
};

TEST_F(NodeEditor, ModifyWritesTheBoxesIntoTheSelectedNode) {
    for (const ModifyCase& c : kModifyCases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so that the typed values of one case do not become the
        // starting values of the next.
        LoadSample();
        DoubleClick(editor->objectList, 1);
        Click(editor->nodeList, 1);
        ASSERT_EQ(host.sel().selectedNode, 1);
        for (const auto& [id, text] : c.typed) Box(id)->setText(text);

        SeenMessage seen;
        // Queued before the press, since the message box runs inside it. It is queued only where a
        // message is due, because TearDown fails on an answer that was never used.
        if (c.message) answers.Then(ReadMessage(seen));
        const int repaints = host.repaints;
        if (c.byEnter) {
            // Modify is the default button, so Enter in a box has to act as a click on it.
            QTest::keyClick(Box(kIdKindBox), Qt::Key_Return);
        } else {
            Press(kIdModify);
        }

        EXPECT_EQ(seen.seen, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(seen.text, c.message);
            EXPECT_EQ(seen.title, "vantrel");
            // Asks the editor for its focus widget and not the application, so the check does not
            // depend on the window being active.
            EXPECT_EQ(editor->focusWidget(), Box(c.refusedBox));
            // The whole refused text is selected, so that typing replaces it.
            EXPECT_EQ(Box(c.refusedBox)->selectedText(), c.typed.at(c.refusedBox));
        }
        const PathNode& node = host.net().objects[2].nodes[1];
        for (int field = 0; field < 12; ++field) EXPECT_EQ(node.field(field), c.written[field]) << field;
        if (c.message) {
            EXPECT_EQ(host.repaints, repaints) << "nothing was written";
            // The checks below describe a completed write and do not fit a refused one.
            continue;
        }
        // A Modify that changes nothing is no change the view must show.
        if (!c.typed.empty()) EXPECT_GT(host.repaints, repaints);
        // The list shows what was written, and the row stays selected.
        EXPECT_EQ(editor->nodeList->RowText(1, 1), QString::number(c.written[0]));
        EXPECT_TRUE(editor->nodeList->IsRowSelected(1));
        EXPECT_EQ(host.net().objects[2].nodes[0].unknown, 7);  // other nodes untouched
    }
}

// A node selected and moved in the view, then Modify with one box changed:
// the node keeps its new place, because the boxes followed it.
TEST_F(NodeEditor, TheBoxesFollowTheSelectedNodeThroughEveryEdit) {
    LoadSample();
    DoubleClick(editor->objectList, 1);
    Click(editor->nodeList, 1);
    ASSERT_EQ(Box(kIdXBox)->text(), "201.25");

    // The selection changes outside the editor, and the boxes must be refilled although no row was
    // clicked.
    host.Select({2, 2});  // a click on another node in the view
    EXPECT_EQ(Box(kIdXBox)->text(), "202.25");
    host.document.MoveSelectedNode({600, 700, 0});  // a Ctrl+drag in the view
    // Ends the drag before Modify is pressed. The Undo at the end takes back the Modify alone:
    // flag1 returns to 1 and x stays 600.
    host.document.EndGesture();
    EXPECT_EQ(Box(kIdXBox)->text(), "600");
    EXPECT_EQ(Box(kIdYBox)->text(), "700");

    Box(kIdFlag1Box)->setText("2");
    Press(kIdModify);
    const PathNode& node = host.net().objects[2].nodes[2];
    EXPECT_EQ(node.x, 600);
    EXPECT_EQ(node.y, 700);
    EXPECT_EQ(node.flag1, 2);
    EXPECT_EQ(node.unknown, 7);
    // The box shows 2.7 as 2, so writing back a box the user left alone would lose the fraction.
    EXPECT_EQ(node.wideness, 2.7f);

    ASSERT_TRUE(host.document.Undo());
    EXPECT_EQ(Box(kIdFlag1Box)->text(), "1") << "an undo shows the node as it was";
    EXPECT_EQ(Box(kIdXBox)->text(), "600");
}

TEST_F(NodeEditor, ModifyDoesNothingWithoutASelectedNodeOrOnAnEmptyRow) {
    LoadSample();
    DoubleClick(editor->objectList, 1);  // object 2, no node
    // A copy of the whole network, so that it does not change along with the document.
    const PathNetwork before = host.net();
    // An object is selected but its node is -1, so there is no node to write.
    Press(kIdModify);
    Click(editor->nodeList, 6);  // empty row
    host.Select({host.sel().selectedObject, 0});
    Press(kIdModify);
    for (int node = 0; node < 12; ++node) {
        EXPECT_EQ(host.net().objects[2].nodes[node].unknown, before.objects[2].nodes[node].unknown) << node;
    }
}

TEST_F(NodeEditor, TypeButtonsRetypeTheListedObjectAndRewriteItsRow) {
    const struct {
        int button;
        ObjectType type;
        const char* text;
        int icon;
    } cases[] = {{kIdTypeNone, ObjectType::None, " None", 5},
                 {kIdTypeCar, ObjectType::Car, "  Car", 2},
                 {kIdTypePed, ObjectType::Ped, "  Ped", 0},
                 {kIdTypeBoat, ObjectType::Boat, "  Boat", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoadSample();
        Click(editor->objectList, 2);  // object 3
        // Gives the button a selection to clear. The checks below expect object 0 and node -1,
        // while the editor goes on listing object 3.
        host.Select({3, 1});
        Press(c.button);

        EXPECT_EQ(host.net().objects[3].type, c.type);
        EXPECT_EQ(host.sel().selectedObject, 0);
        EXPECT_EQ(host.sel().selectedNode, -1);
        EXPECT_EQ(editor->objectList->RowText(2, 0), c.text);
        EXPECT_EQ(editor->objectList->RowIcon(2), c.icon);
        EXPECT_EQ(editor->objectList->RowText(2, 1), "3");
        EXPECT_EQ(editor->listedObject, 3);
        // The neighbour must keep its type; only the listed object is retyped.
        EXPECT_EQ(host.net().objects[2].type, ObjectType::Ped);
    }
}

TEST_F(NodeEditor, TypeButtonsBeforeAnyRowOnlyRetypeSlotZero) {
    host.Edit([](PathNetwork& n) { n.objects[0].type = ObjectType::Ped; });
    // Read after the edit above, whose own notice must not count towards the button's single one.
    const int repaints = host.repaints;
    Press(kIdTypeCar);
    EXPECT_EQ(host.net().objects[0].type, ObjectType::Car);
    EXPECT_EQ(host.repaints, repaints + 1);
    // Slot 0 is outside the numbered objects, so retyping it adds no row.
    EXPECT_EQ(editor->objectList->RowCount(), 0);
}

TEST_F(NodeEditor, DisplaySwitchesFollowTheBoxes) {
    // Cars start checked and peds unchecked, so one click on each box swaps the two.
    QTest::mouseClick(editor->pedsBox, Qt::LeftButton);
    QTest::mouseClick(editor->carsBox, Qt::LeftButton);
    EXPECT_TRUE(editor->Switches().pedsVisible);
    EXPECT_FALSE(editor->Switches().carsVisible);

    const struct {
        int id;
        // A pointer to member lets one loop check each box against its own switch.
        bool DisplaySwitches::*field;
    } flips[] = {{kIdDisableMap, &DisplaySwitches::mapDisabled},
                 {kIdDisableLineCaps, &DisplaySwitches::lineCapsDisabled}};
    for (const auto& flip : flips) {
        auto* box = static_cast<QCheckBox*>(editor->Control(flip.id));
        // First on, then off, and each click must give exactly one notice: none would leave the
        // view stale, and a second would repaint it for nothing.
        for (int value : {1, 0}) {
            const int repaints = host.repaints;
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(box->isChecked(), value == 1) << flip.id;
            EXPECT_EQ(editor->Switches().*flip.field, value == 1) << flip.id;
            EXPECT_EQ(host.repaints, repaints + 1) << flip.id;
        }
    }
}

// A screen reader toggles or presses the box without a click; the switch and
// the next row's data exchange must still agree with the box.
TEST_F(NodeEditor, DisplaySwitchesFollowTheBoxesChangedByAccessibility) {
    LoadSample();
    DoubleClick(editor->objectList, 1);  // object 2 listed
    const struct {
        int id;
        bool DisplaySwitches::*field;
    } boxes[] = {{1020, &DisplaySwitches::mapDisabled},
                 {1022, &DisplaySwitches::lineCapsDisabled}};
    // The value runs 0, 1, 2, 1 and so on, so each click below lands on a row other than the
    // listed one and is a real change of row.
    int row = 0;
    for (const auto& b : boxes) {
        auto* box = static_cast<QCheckBox*>(editor->Control(b.id));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(face && face->actionInterface()) << b.id;
        for (const QString& action : {QAccessibleActionInterface::toggleAction(),
                                      QAccessibleActionInterface::pressAction()}) {
            for (bool value : {true, false}) {
                SCOPED_TRACE(testing::Message() << b.id << " " << action.toStdString() << " to " << value);
                // Taken before each action, so that the notices caused by the row click further
                // down do not count for the next one.
                const int repaints = host.repaints;
                face->actionInterface()->doAction(action);
                // A press clicks after a short animation.
                static_cast<void>(QTest::qWaitFor([box, value] { return box->isChecked() == value; }, 5000));  // the checks below say what is wrong
                EXPECT_EQ(box->isChecked(), value);
                EXPECT_EQ(editor->Switches().*b.field, value);
                EXPECT_GT(host.repaints, repaints);
                // Picking another node row writes the members back into the boxes.
                row = row == 1 ? 2 : 1;
                Click(editor->nodeList, row);
                ASSERT_EQ(editor->listedRow, row);
                EXPECT_EQ(box->isChecked(), value);
                EXPECT_EQ(editor->Switches().*b.field, value);
            }
        }
    }
}

TEST_F(NodeEditor, BothListsFollowTheSelection) {
    LoadSample();
    host.Select({4, 2});  // as a double-click in the view selects
    EXPECT_TRUE(editor->objectList->IsRowSelected(3));
    // Following the selection marks the row but does not make it the focused one.
    EXPECT_FALSE(editor->objectList->IsRowFocused(3));
    EXPECT_EQ(editor->listedObject, 4);
    EXPECT_TRUE(editor->nodeList->IsRowSelected(2));
    EXPECT_EQ(Box(kIdXBox)->text(), "402.25");

    host.Select({0, -1});  // a double-click on empty ground
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(editor->objectList->IsRowSelected(r)) << r;
    for (int r = 0; r < 12; ++r) EXPECT_FALSE(editor->nodeList->IsRowSelected(r)) << r;
    EXPECT_EQ(editor->listedObject, 4);  // the row that lost the selection reported last

    // An edit of the selected object brings its rows back after the user
    // listed another object.
    host.Select({2, 1});
    Click(editor->objectList, 4);
    ASSERT_EQ(editor->listedObject, 5);
    // Moves the selected node of object 2 while object 5 is listed. The edit brings object 2 back,
    // and its row 1 shows the new x as 7.000.
    host.document.MoveSelectedNode(WorldPoint{7, 8, 0});
    host.document.EndGesture();
    EXPECT_EQ(editor->listedObject, 2);
    EXPECT_TRUE(editor->objectList->IsRowSelected(1));
    EXPECT_TRUE(editor->nodeList->IsRowSelected(1));
    EXPECT_EQ(editor->nodeList->RowText(1, 4), "7.000");
}

TEST_F(NodeEditor, NewEmptiesTheObjectListAndBlanksTheNodeList) {
    LoadSample();
    DoubleClick(editor->objectList, 2);
    Click(editor->nodeList, 1);
    // The counter is shared by all rows alive, so the test compares a difference: exactly the
    // records of the six object rows must go, and no others.
    const int records = RowRecord::LiveCount();
    host.New();
    EXPECT_EQ(editor->objectList->RowCount(), 0);
    EXPECT_EQ(RowRecord::LiveCount(), records - 6);
    // The number stays 6 although no object is left, so a listed object does not imply that there
    // is a row for it.
    EXPECT_EQ(editor->listedObject, 6);  // the last row released
    for (int r = 0; r < 12; ++r) {
        // The twelve rows and their numbers in column 0 remain; only the cells after them are
        // cleared.
        EXPECT_EQ(editor->nodeList->RowText(r, 0), QString::number(r));
        EXPECT_EQ(NodeRowTexts(r), std::vector<QString>(12)) << r;
        EXPECT_FALSE(editor->nodeList->IsRowSelected(r)) << r;
        EXPECT_FALSE(editor->nodeList->IsRowFocused(r)) << r;
    }
}

TEST_F(NodeEditor, ClosingHidesTheEditorWhichStaysInUse) {
    LoadSample();
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    // The hidden editor still hears the document and lists object 2, so showing it again needs no
    // refresh.
    host.Select({2, -1});
    EXPECT_EQ(editor->listedObject, 2);
    EXPECT_EQ(NodeRowTexts(0)[0], "1");

    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    // Escape has to hide the window just as closing it does.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(NodeEditor, ReopeningBuildsAnEditorOfTheNetworkAsItIsWhileTheOldOneKeepsActing) {
    LoadSample();
    NodeEditorDialog* old = editor;
    // Two switches are moved away from their defaults, so that the checks below show the new
    // editor resetting them and not merely finding them unchanged.
    old->pedsBox->setChecked(true);
    QTest::mouseClick(static_cast<QCheckBox*>(old->Control(kIdDisableMap)), Qt::LeftButton);

    NodeEditorDialog* fresh = host.OpenEditor(owner.get());
    ASSERT_NE(fresh, old);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh));
    EXPECT_EQ(fresh->pos(), QPoint(815, 10));
    EXPECT_EQ(fresh->objectList->RowCount(), 6);  // the network as it is
    EXPECT_EQ(fresh->objectList->RowText(1, 0), "  Ped");
    // Opening lists the last row of the existing network without any load taking place.
    EXPECT_EQ(fresh->listedObject, 6);  // the last row listed, as after a Load
    // A new editor shows the cars alone, and the old one's boxes say so too.
    EXPECT_TRUE(fresh->Switches().carsVisible);
    EXPECT_FALSE(fresh->Switches().pedsVisible);
    EXPECT_FALSE(fresh->Switches().mapDisabled);
    EXPECT_FALSE(old->pedsBox->isChecked());

    // The old one still shows its rows and still writes the network; both
    // follow every change.
    EXPECT_TRUE(old->isVisible());
    EXPECT_EQ(old->objectList->RowCount(), 6);
    DoubleClick(old->objectList, 1);
    EXPECT_EQ(host.sel().selectedObject, 2);
    // The double-click went to the old editor, but the selection belongs to the shared document,
    // so the new editor lists object 2 as well.
    EXPECT_EQ(fresh->nodeList->RowText(0, 4), "200.250");
    Click(old->nodeList, 0);
    EXPECT_EQ(host.sel().selectedNode, 0);
    static_cast<QLineEdit*>(old->Control(kIdZBox))->setText("77");
    QTest::mouseClick(static_cast<QPushButton*>(old->Control(kIdModify)), Qt::LeftButton);
    EXPECT_EQ(host.net().objects[2].nodes[0].z, 77);
    // Written through the old editor and read in the new one: both show the same network.
    EXPECT_EQ(fresh->nodeList->RowText(0, 6), "77.000");

    // The fresh editor's type buttons act on the object it lists.
    host.Select({2, 0});
    QTest::mouseClick(static_cast<QPushButton*>(fresh->Control(kIdTypeBoat)), Qt::LeftButton);
    EXPECT_EQ(host.net().objects[2].type, ObjectType::Boat);
    // Retyping clears the selection for both editors, and both rewrite the object's row.
    EXPECT_EQ(host.sel().selectedObject, 0);
    EXPECT_EQ(old->objectList->RowText(1, 0), "  Boat");
    EXPECT_EQ(fresh->objectList->RowText(1, 0), "  Boat");
}

TEST_F(NodeEditor, ArrowKeysInTheNodeListPickTheRowAsAClickWould) {
    LoadSample();
    DoubleClick(editor->objectList, 3);  // object 4, twelve nodes
    Click(editor->nodeList, 2);
    ASSERT_EQ(host.sel().selectedNode, 2);

    QTest::keyClick(editor->nodeList, Qt::Key_Down);
    EXPECT_EQ(editor->listedRow, 3);
    EXPECT_TRUE(editor->nodeList->IsRowSelected(3));
    EXPECT_EQ(host.sel().selectedNode, 3);
    // Object 4, node 3 has x 400 + 3 + 0.25, so the box shows that the key moved the selected node
    // along with the row.
    EXPECT_EQ(Box(kIdXBox)->text(), "403.25");
    Box(kIdZBox)->setText("5");
    Press(kIdModify);
    EXPECT_EQ(host.net().objects[4].nodes[3].z, 5);
    // The row left behind keeps its 9. A 5 here would mean Modify still wrote the node of the
    // earlier click.
    EXPECT_EQ(host.net().objects[4].nodes[2].z, 9);

    Click(editor->nodeList, 6);
    QTest::keyClick(editor->nodeList, Qt::Key_Up);
    QTest::keyClick(editor->nodeList, Qt::Key_Up);
    // Two steps up from row 6 end on row 4.
    EXPECT_EQ(host.sel().selectedNode, 4);
    EXPECT_EQ(Box(kIdXBox)->text(), "404.25");

    // Onto an empty row: the boxes show 0, the node stays, Modify does nothing.
    DoubleClick(editor->objectList, 4);  // object 5, two nodes
    Click(editor->nodeList, 1);
    QTest::keyClick(editor->nodeList, Qt::Key_Down);
    EXPECT_EQ(editor->listedRow, 2);
    EXPECT_EQ(host.sel().selectedNode, 1);
    EXPECT_EQ(Box(kIdKindBox)->text(), "0");
    // A copy, since a reference into the network would show a write instead of revealing it.
    const PathNode before = host.net().objects[5].nodes[1];
    Press(kIdModify);
    EXPECT_EQ(host.net().objects[5].nodes[1].unknown, before.unknown);
}

TEST_F(NodeEditor, APressWhosePointerMovesOnPicksTheRowTheListEndsOn) {
    const struct {
        const char* name;
        int pressRow, pressColumn, releaseRow, releaseColumn;
    } gestures[] = {
        {"dragged down to another row", 2, 4, 5, 4},
        {"dragged up to another row", 6, 1, 3, 1},
        {"moved across cells of one row", 4, 1, 4, 6},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.name);
        LoadSample();
        DoubleClick(editor->objectList, 3);  // object 4, twelve nodes
        // Starts on row 0, where none of the gestures ends, so each one has to change the row.
        Click(editor->nodeList, 0);
        ASSERT_EQ(host.sel().selectedNode, 0);
        // Gives the middle of a cell in viewport coordinates, for both the press and the release.
        const auto cell = [this](int row, int column) {
            return editor->nodeList->visualRect(editor->nodeList->model()->index(row, column)).center();
        };
        QWidget* viewport = editor->nodeList->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, cell(g.pressRow, g.pressColumn));
        QTest::mouseMove(viewport, cell(g.releaseRow, g.releaseColumn));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell(g.releaseRow, g.releaseColumn));

        // The boxes show the row the list ended on, and Modify writes that node.
        EXPECT_EQ(editor->listedRow, g.releaseRow);
        EXPECT_EQ(host.sel().selectedNode, g.releaseRow);
        // For a release on row 5 this is 405.25, the x of node 5 in object 4.
        EXPECT_EQ(Box(kIdXBox)->text(), QString::number(400.25 + g.releaseRow));
        Box(kIdZBox)->setText("5");
        Press(kIdModify);
        // Covers all nodes, so a write to the row of the press would be found too: it must still
        // hold the sample's 9.
        for (int node = 0; node < 12; ++node) {
            EXPECT_EQ(host.net().objects[4].nodes[node].z, node == g.releaseRow ? 5 : 9) << node;
        }
    }
}

TEST_F(NodeEditor, ScreenReadersSeeNamesCellsHeadersAndSelection) {
    const std::map<int, QString> boxes = {{kIdKindBox, "Kind :"}, {kIdNextNodeBox, "Next Node:"}, {kIdXBox, "X :"}, {kIdYBox, "Y :"},
                                          {kIdZBox, "Z :"},    {kIdWidenessBox, "Wideness"},   {kIdFlag1Box, "Flag1"}, {kIdFlag2Box, "Flag2"},
                                          {kIdFlag3Box, "Flag3"},  {kIdFlag4Box, "Flag4"},      {kIdFlag5Box, "Flag5"}};
    // A line edit has no caption of its own, so its accessible name has to be given to it for a
    // screen reader to tell the boxes apart.
    for (const auto& [id, name] : boxes) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(editor->Control(id));
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->text(QAccessible::Name), name) << id;
    }
    for (int id : {kIdTypeNone, kIdTypeCar, kIdTypePed, kIdTypeBoat, kIdModify}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(editor->Control(id));
        EXPECT_EQ(button->text(QAccessible::Name), static_cast<QPushButton*>(editor->Control(id))->text());
    }

    LoadSample();
    Click(editor->objectList, 1);
    QAccessibleInterface* objects = QAccessible::queryAccessibleInterface(editor->objectList);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->role(), QAccessible::Table);
    QAccessibleTableInterface* objectTable = objects->tableInterface();
    ASSERT_NE(objectTable, nullptr);
    EXPECT_EQ(objectTable->rowCount(), 6);
    EXPECT_EQ(objectTable->columnCount(), 2);
    EXPECT_EQ(objectTable->columnDescription(0), " Item Name");
    // Row and column count from 0, so this cell is the ID of object 2, and the one below is its
    // name with the leading blanks kept.
    EXPECT_EQ(objectTable->cellAt(1, 1)->text(QAccessible::Name), "2");
    EXPECT_EQ(objectTable->cellAt(1, 0)->text(QAccessible::Name), "  Ped");
    EXPECT_EQ(objectTable->selectedRows(), QList<int>{1});

    QAccessibleTableInterface* nodeTable = QAccessible::queryAccessibleInterface(editor->nodeList)->tableInterface();
    ASSERT_NE(nodeTable, nullptr);
    EXPECT_EQ(nodeTable->rowCount(), 12);
    EXPECT_EQ(nodeTable->columnCount(), 13);
    EXPECT_EQ(nodeTable->columnDescription(4), "X pos");
    EXPECT_EQ(nodeTable->cellAt(0, 4)->text(QAccessible::Name), "200.250");
    // The selection comes from the document and not from a click, yet the table interface must
    // report it too.
    host.Select({2, 2});
    EXPECT_TRUE(nodeTable->isRowSelected(2));
}

TEST_F(NodeEditor, FocusArrivingByKeyboardDoesNotListAnotherObject) {
    LoadSample();
    host.Select({0, -1});
    // Noted after the selection was cleared, since clearing it may itself change which object is
    // listed.
    const int listed = editor->listedObject;
    editor->activateWindow();
    // A widget gets the keyboard focus only in the active window; without this wait `hasFocus`
    // could still be false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // The cast gives both pointers one type, which the braced list needs.
    for (ReportListView* list : {static_cast<ReportListView*>(editor->objectList), editor->nodeList}) {
        // A Qt item view without a current item may make its first one current when focus arrives.
        // Here that would list object 1 although the user picked nothing.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
    }
    EXPECT_EQ(editor->listedObject, listed);
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(editor->objectList->IsRowFocused(r)) << r;
    EXPECT_FALSE(editor->nodeList->IsRowFocused(0));
}

}  // namespace
}  // namespace vantrel::test
