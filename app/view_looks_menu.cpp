/*
 * Reads the looks kept in QSettings, applies them to the view, then fills the View menu with items
 * that start in the restored state. A change to an item goes first to the view or its document and
 * then back to QSettings, so the next run starts from it. The link, lane and colour handlers fetch
 * the current ViewLooks, change one field and set the whole again, which keeps the other looks as
 * they are.
 */
#include "app/view_looks_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include "app/options_dialog.h"
#include "view/path_view.h"

namespace vantrel {

namespace {

constexpr char kAllLinksKey[] = "View/ShowAllLinks";
constexpr char kColourByKey[] = "View/ColourBy";
constexpr char kScaleKey[] = "View/Scale";
constexpr char kLanesKey[] = "View/ShowLanes";
constexpr char kNeighbourHeightKey[] = "View/NewNodesTakeNeighbourHeight";

// A missing setting reads as "type", and a word that matches no choice's key falls back to
// ColourBy::Type.
ColourBy StoredColourBy() {
    const QString word = QSettings().value(kColourByKey, "type").toString();
    for (const ColourByChoice& c : ColourByChoices()) {
        if (word == QLatin1String(c.key)) return c.field;
    }
    return ColourBy::Type;
}

}  // namespace

void AddLooksItems(QMenu* viewMenu, PathView& view) {
    // The handlers run long after this call and copy this pointer, so the view must live as long
    // as the menu's actions can fire.
    PathView* target = &view;
    ViewLooks looks;
    looks.showAllLinks = QSettings().value(kAllLinksKey, false).toBool();
    looks.colourBy = StoredColourBy();
    looks.showLanes = QSettings().value(kLanesKey, false).toBool();
    looks.laneWidth = OptionsDialog::StoredLaneWidth();
    view.SetLooks(looks);
    view.SetScaleShown(QSettings().value(kScaleKey, true).toBool());

    QAction* allLinks = viewMenu->addAction("Show All Links");
    allLinks->setObjectName("showAllLinks");
    allLinks->setCheckable(true);
    // Set before the connect below, so restoring a checked state does not run the handler and
    // write the setting again.
    allLinks->setChecked(looks.showAllLinks);
    allLinks->setStatusTip("Draw the links of every shown object, also while an object is selected");
    QObject::connect(allLinks, &QAction::toggled, viewMenu, [target](bool on) {
        ViewLooks now = target->Looks();
        now.showAllLinks = on;
        target->SetLooks(now);
        QSettings().setValue(kAllLinksKey, on);
    });

    QAction* lanes = viewMenu->addAction("Show Lanes");
    lanes->setObjectName("showLanes");
    lanes->setCheckable(true);
    lanes->setChecked(looks.showLanes);
    lanes->setStatusTip("Draw each link shown as the road its node describes, under the nodes and links: its "
                        "lanes, the median between the two directions; boat and ped links as one band");
    QObject::connect(lanes, &QAction::toggled, viewMenu, [target](bool on) {
        ViewLooks now = target->Looks();
        now.showLanes = on;
        target->SetLooks(now);
        QSettings().setValue(kLanesKey, on);
    });

    QMenu* colourBy = viewMenu->addMenu("Colour By");
    colourBy->setObjectName("colourBy");
    auto* group = new QActionGroup(colourBy);
    group->setExclusive(true);
    for (const ColourByChoice& c : ColourByChoices()) {
        QAction* item = colourBy->addAction(c.text);
        item->setObjectName(QStringLiteral("colourBy_") + c.key);
        item->setCheckable(true);
        item->setChecked(c.field == looks.colourBy);
        item->setActionGroup(group);
        // Copied out of the loop's choice, so that each handler carries its own field and key.
        const ColourBy field = c.field;
        const QString key = c.key;
        // Uses triggered, not toggled: in an exclusive group toggled also fires for the item that
        // loses its check, and that handler would put the old colouring back.
        QObject::connect(item, &QAction::triggered, viewMenu, [target, field, key] {
            ViewLooks now = target->Looks();
            now.colourBy = field;
            target->SetLooks(now);
            QSettings().setValue(kColourByKey, key);
        });
    }

    QAction* height = viewMenu->addAction("New Nodes Take Neighbour Height");
    height->setObjectName("newNodesTakeNeighbourHeight");
    height->setCheckable(true);
    height->setChecked(QSettings().value(kNeighbourHeightKey, false).toBool());
    height->setStatusTip("A new node takes the height of the node it is added after, or of the end it is placed "
                         "on, instead of 9");
    // The handler is not connected yet, so the restored state has to be handed to the document
    // here.
    view.Document().SetTakeNeighbourHeight(height->isChecked());
    QObject::connect(height, &QAction::toggled, viewMenu, [target](bool on) {
        target->Document().SetTakeNeighbourHeight(on);
        QSettings().setValue(kNeighbourHeightKey, on);
    });

    QAction* scale = viewMenu->addAction("Scale");
    scale->setObjectName("scale");
    scale->setCheckable(true);
    scale->setChecked(view.ScaleShown());
    scale->setStatusTip("A scale bar in editor units in the bottom left corner of the view");
    QObject::connect(scale, &QAction::toggled, viewMenu, [target](bool on) {
        target->SetScaleShown(on);
        QSettings().setValue(kScaleKey, on);
    });
}

}  // namespace vantrel
