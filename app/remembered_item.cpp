/*
 * Ties a checkable action to a setting and to a callback; the stored state flows out once at
 * set-up, then each toggle is applied and stored.
 */
#include "app/remembered_item.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include <utility>

namespace vantrel {

bool StoredState(const StoredSwitch& option) { return QSettings().value(option.key, option.initial).toBool(); }

QAction* RememberChecked(QAction* item, const StoredSwitch& option, std::function<void(bool on)> apply) {
    item->setCheckable(true);
    item->setChecked(StoredState(option));
    // Called directly, since setChecked emits nothing when the state stays the same. The handler
    // is connected afterwards, so the starting state is not written to the settings.
    apply(item->isChecked());
    const QString key = QString::fromLatin1(option.key);
    QObject::connect(item, &QAction::toggled, item, [key, apply = std::move(apply)](bool on) {
        apply(on);
        QSettings().setValue(key, on);
    });
    return item;
}

QAction* AddRememberedItem(QMenu* menu, const QString& text, const char* objectName, const StoredSwitch& option,
                           std::function<void(bool on)> apply) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(objectName));
    return RememberChecked(item, option, std::move(apply));
}

}  // namespace vantrel
