// A checkable menu item remembered between runs: the option's setting key
// holds its state. The item starts as stored (as the option starts before
// any run chose), hands that state to the option's owner at once and on
// every toggle, and stores each toggle.
#pragma once

#include <functional>

class QAction;
class QMenu;
class QString;

namespace vantrel {

// An on-off option as the settings keep it.
struct StoredSwitch {
    const char* key;
    bool initial;  // before any run chose
};

bool StoredState(const StoredSwitch& option);

// Makes `item` checkable and remembered; `apply` sets the option's owner.
QAction* RememberChecked(QAction* item, const StoredSwitch& option, std::function<void(bool on)> apply);
// A new remembered item of `menu`, named `objectName` for tests and tools.
QAction* AddRememberedItem(QMenu* menu, const QString& text, const char* objectName, const StoredSwitch& option,
                           std::function<void(bool on)> apply);

}  // namespace vantrel
