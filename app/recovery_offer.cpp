#include "app/recovery_offer.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include <optional>

#include "app/file_paths.h"
#include "app/messages.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

// The path now names another file: nothing is put back over it, and the old
// contents stay for the torn file, wherever it is now.
void TellOfAnotherFile(QWidget* parent, const InterruptedSave& save) {
    QMessageBox box(QMessageBox::Warning, "vantrel",
                    QString("A save of %1 did not finish, but that name now belongs to another file, so the old "
                            "contents are not put back over it. They are kept in %2; 'vantrel-ipl recover' with "
                            "another name of the file that was being saved puts them back.")
                        .arg(QDir::toNativeSeparators(FromStdPath(save.target)),
                             QDir::toNativeSeparators(FromStdPath(save.copy))),
                    QMessageBox::Ok, parent);
    box.setObjectName("RecoveryOffer");
    box.exec();
}

bool Offer(QWidget* parent, const InterruptedSave& save) {
    if (!save.sameFile) {
        TellOfAnotherFile(parent, save);
        return false;
    }
    const QString target = QDir::toNativeSeparators(FromStdPath(save.target));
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

// A copy of another file that had this name does not stop a write of this one.
bool SettleInterruptedSave(QWidget* parent, const std::string& path) {
    const std::optional<InterruptedSave> save = FindInterruptedSave(UserDataFolder(), path);
    return !save || !save->sameFile || Offer(parent, *save);
}

void OfferInterruptedSaves(QWidget* parent) {
    for (const InterruptedSave& save : FindInterruptedSaves(UserDataFolder())) Offer(parent, save);
}

}  // namespace vantrel
