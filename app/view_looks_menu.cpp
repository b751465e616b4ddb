/*
 * Puts the stored colouring and lane width into the view, then fills the menu with items that act
 * on that view. Handlers that change a look read the view's current looks, alter one field and
 * write the whole set back, so one item does not undo another. They hold a bare pointer to the
 * view, which must therefore outlive the menu's items.
 */
#include "app/view_looks_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include "app/options_dialog.h"
#include "app/stored_options.h"
#include "view/path_view.h"

namespace vantrel {

namespace {

// A missing setting reads as "type", and a stored word that matches no choice's key also ends in
// ColourBy::Type, so a stale setting still yields a valid colouring.
ColourBy StoredColourBy() {
    const QString word = QSettings().value(ViewLookSettings::kColourByKey, "type").toString();
    for (const ColourByChoice& c : ColourByChoices()) {
        if (word == QLatin1String(c.key)) return c.field;
    }
    return ColourBy::Type;
}

}  // namespace

void AddLooksItems(QMenu* viewMenu, PathView& view) {
    PathView* target = &view;
    ViewLooks looks = view.Looks();
    looks.colourBy = StoredColourBy();
    looks.laneWidth = OptionsDialog::StoredLaneWidth();
    view.SetLooks(looks);
    // One field of the looks; the others stay as they are.
    const auto setLook = [target](bool ViewLooks::*field) {
        return [target, field](bool on) {
            ViewLooks now = target->Looks();
            now.*field = on;
            target->SetLooks(now);
        };
    };

    AddRememberedItem(viewMenu, "Show All Links", "showAllLinks", ViewLookSettings::kShowAllLinks,
                      setLook(&ViewLooks::showAllLinks))
        ->setStatusTip("Draw the links of every shown object, also while an object is selected");
    AddRememberedItem(viewMenu, "Show Lanes", "showLanes", ViewLookSettings::kShowLanes, setLook(&ViewLooks::showLanes))
        ->setStatusTip("Draw each link shown as the road its node describes, under the nodes and links: its "
                       "lanes, the median between the two directions; boat and ped links as one band");

    QMenu* colourBy = viewMenu->addMenu("Colour By");
    colourBy->setObjectName("colourBy");
    auto* group = new QActionGroup(colourBy);
    group->setExclusive(true);
    for (const ColourByChoice& c : ColourByChoices()) {
        QAction* item = colourBy->addAction(c.text);
        item->setObjectName(QStringLiteral("colourBy_") + c.key);
        item->setCheckable(true);
        // Ticks the choice already given to the view above. setChecked does not emit triggered, so
        // building the menu neither sets the looks again nor writes the setting.
        item->setChecked(c.field == looks.colourBy);
        item->setActionGroup(group);
        // Copied by value, since the handler runs long after the loop and its `c` are gone.
        const ColourBy field = c.field;
        const QString key = c.key;
        QObject::connect(item, &QAction::triggered, viewMenu, [target, field, key] {
            ViewLooks now = target->Looks();
            now.colourBy = field;
            target->SetLooks(now);
            QSettings().setValue(ViewLookSettings::kColourByKey, key);
        });
    }

    // Acts on the view's document, fetched anew at each switch, and not on the looks.
    AddRememberedItem(viewMenu, "New Nodes Take Neighbour Height", "newNodesTakeNeighbourHeight",
                      DocumentSwitchSettings::kTakeNeighbourHeight,
                      [target](bool on) { target->Document().SetTakeNeighbourHeight(on); })
        ->setStatusTip("A new node takes the height of the node it is added after, or of the end it is placed "
                       "on, instead of 9");

    AddRememberedItem(viewMenu, "Scale", "scale", ViewLookSettings::kScale,
                      [target](bool on) { target->SetScaleShown(on); })
        ->setStatusTip("A scale bar in editor units in the bottom left corner of the view");
}

}  // namespace vantrel
