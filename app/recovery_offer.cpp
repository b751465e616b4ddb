/*
 * Lets the user settle saves that were cut short. Both entry points look in the user's data folder
 * and pass what they find to Offer, which turns the answer into a restore or a discard.
 * SettleInterruptedSave uses the result to hold back work on one file, while OfferInterruptedSaves
 * ignores it and goes on to the next.
 */
#include "app/recovery_offer.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <optional>

#include "app/messages.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

// True only once the matter is settled, by a restore or a discard that succeeded. A failure or
// "Not Now" gives false.
bool Offer(QWidget* parent, const InterruptedSave& save) {
    const QString target = QDir::toNativeSeparators(QString::fromStdString(save.target));
    QMessageBox box(QMessageBox::Warning, "vantrel",
                    QString("A save of %1 did not finish, so the file may hold part of the new network and part of "
                            "the old file. Its old contents were kept.\n\nPut the old file back?")
                        .arg(target),
                    QMessageBox::NoButton, parent);
    box.setObjectName("RecoveryOffer");
    QPushButton* restore = box.addButton("Put the Old File Back", QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton("Keep the File as It Is", QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton("Not Now", QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Escape or closing the box counts as "Not Now", so neither the file nor its kept contents are
    // touched without a clear choice.
    box.setEscapeButton(later);
    box.exec();
    std::string error;
    if (box.clickedButton() == restore) {
        if (RestoreInterruptedSave(save, error)) return true;
        ShowProblem(parent, "The old file could not be put back; its contents are still kept.\n\n" +
                                QString::fromStdString(error));
        return false;
    }
    if (box.clickedButton() == keep) {
        if (DiscardInterruptedSave(save, error)) return true;
        ShowProblem(parent, QString::fromStdString(error));
        return false;
    }
    return false;
}

}  // namespace

// Qt builds this path from the organization and application names, so they must be set before the
// first call.
std::string UserDataFolder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString();
}

bool SettleInterruptedSave(QWidget* parent, const std::string& path) {
    const std::optional<InterruptedSave> save = FindInterruptedSave(UserDataFolder(), path);
    return !save || Offer(parent, *save);
}

void OfferInterruptedSaves(QWidget* parent) {
    for (const InterruptedSave& save : FindInterruptedSaves(UserDataFolder())) Offer(parent, save);
}

}  // namespace vantrel
