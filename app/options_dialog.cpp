/*
 * Lets the user edit the game folder and three numeric settings, and stores them only on OK. The
 * constructor fills the boxes from the stored values; Browse changes just chosenFolder_, the
 * dialog's own copy of the folder. accept() then writes that copy to the caller's string and to
 * the configuration, and the numbers to the settings, while Cancel leaves all of them as they
 * were. The static readers check a stored value before handing it out, so they can be called
 * without a dialog.
 */
#include "app/options_dialog.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLocale>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/backup_generations.h"
#include "app/file_paths.h"
#include "app/dialog_units.h"
#include "ui/dialog_template.h"
#include "app/exe_dialog.h"
#include "app/file_dialogs.h"
#include "app/game_config.h"
#include "app/messages.h"
#include "app/startup.h"
#include "view/view_looks.h"

namespace vantrel {

// `gameFolder` is kept as a reference and written by accept(), so the caller's string must outlive
// the dialog.
OptionsDialog::OptionsDialog(std::string& gameFolder, std::string programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gameFolder_(gameFolder),
      programFolder_(std::move(programFolder)),
      chosenFolder_(gameFolder),
      folderEdit_(new QLineEdit(this)),
      backups_(new QSpinBox(this)) {
    setObjectName("OptionsDialog");
    setWindowTitle("Options");
    setModal(true);
    // The font has to be set before DialogUnits is built from font(): the positions and sizes
    // below are computed from it.
    UseTemplateFont(*this);
    const DialogUnits du(font());

    auto* frame = new QGroupBox("Static", this);
    du.Place(frame, 7, 5, 262, 50);
    // folderEdit_ was created before the frame, and later siblings are stacked on top; without
    // this the frame would lie over the edit box.
    frame->lower();

    auto* label = new QLabel("Gta ViceCity Full Path :", this);
    label->setTextFormat(Qt::PlainText);
    du.Place(label, 14, 18, 120, 8);
    label->setBuddy(folderEdit_);

    du.Place(folderEdit_, 14, 30, 190, 14);
    folderEdit_->setReadOnly(true);
    folderEdit_->setAccessibleName(label->text());

    auto* browse = new QPushButton("Browse", this);
    du.Place(browse, 210, 30, 50, 14);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::OnBrowse);

    // Our own: the number of dated copies kept of the game's file.
    auto* backupsLabel = new QLabel("Backups kept of paths.ipl :", this);
    backupsLabel->setTextFormat(Qt::PlainText);
    du.Place(backupsLabel, 7, 64, 120, 8);
    backupsLabel->setBuddy(backups_);
    du.Place(backups_, 130, 62, 40, 14);
    backups_->setObjectName("BackupsKept");
    // The range goes before the value here and in the boxes below, because setValue() clamps to
    // the range in force. The joint-height box would otherwise cut a stored 500 to Qt's default
    // maximum of 99.99.
    backups_->setRange(1, kMaxBackupGenerations);
    backups_->setValue(BackupGenerationsSetting());
    backups_->setAccessibleName(backupsLabel->text());

    // Ours too: the joint-height check's bound.
    auto* boundLabel = new QLabel("Joined ends' heights may differ by :", this);
    boundLabel->setTextFormat(Qt::PlainText);
    du.Place(boundLabel, 7, 82, 120, 8);
    jointHeight_ = new QDoubleSpinBox(this);
    jointHeight_->setObjectName("jointHeightBound");
    // The C locale keeps the decimal point a dot whatever the system's language.
    jointHeight_->setLocale(QLocale::c());
    jointHeight_->setRange(0.0, 1000.0);
    jointHeight_->setDecimals(2);
    jointHeight_->setSuffix(" units");
    jointHeight_->setValue(StoredJointHeightBound());
    jointHeight_->setToolTip("joint-height: two ends the game joins whose heights differ by more than this");
    jointHeight_->setAccessibleName(boundLabel->text());
    du.Place(jointHeight_, 130, 80, 60, 14);
    boundLabel->setBuddy(jointHeight_);

    // And the width Show Lanes gives a lane: the file holds none.
    auto* laneLabel = new QLabel("Lane width for Show Lanes :", this);
    laneLabel->setTextFormat(Qt::PlainText);
    du.Place(laneLabel, 7, 100, 120, 8);
    laneWidth_ = new QDoubleSpinBox(this);
    laneWidth_->setObjectName("laneWidth");
    laneWidth_->setLocale(QLocale::c());
    laneWidth_->setRange(kMinLaneWidth, kMaxLaneWidth);
    // One decimal is also what gets stored: a setting of 4.25 is rounded by the box, and OK writes
    // the rounded number back.
    laneWidth_->setDecimals(1);
    laneWidth_->setSingleStep(0.5);
    laneWidth_->setSuffix(" units");
    laneWidth_->setValue(StoredLaneWidth());
    laneWidth_->setToolTip("How wide Show Lanes draws one lane. A drawing choice only: the path file holds no lane "
                           "width, and the game builds its roads as it does.");
    laneWidth_->setAccessibleName(laneLabel->text());
    du.Place(laneWidth_, 130, 98, 60, 14);
    laneLabel->setBuddy(laneWidth_);

    auto* ok = new QPushButton("OK", this);
    du.Place(ok, 155, 118, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);

    auto* cancel = new QPushButton("Cancel", this);
    du.Place(cancel, 212, 118, 50, 14);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);

    setFixedSize(du.Size(276, 140));
    ShowChosenFolder();
}

void OptionsDialog::ShowChosenFolder() {
    folderEdit_->setText(FromStdPath(chosenFolder_));
}

void OptionsDialog::OnBrowse() {
    // No value means no new folder was picked, and chosenFolder_ keeps the earlier one.
    if (std::optional<std::string> folder =
            AskForGameExecutable(this, GameFolderOrProgramFolder(chosenFolder_, programFolder_))) {
        chosenFolder_ = *folder;
        ShowChosenFolder();
    }
    // Runs after a cancelled choice too, so the current directory returns to the program's folder
    // either way.
    SetCurrentFolder(programFolder_);
}

namespace {
// accept() writes under these keys and the static readers look there; changing one makes existing
// settings fall back to their default.
constexpr char kJointHeightKey[] = "Check/JointHeightBound";
constexpr char kLaneWidthKey[] = "View/LaneWidth";
}  // namespace

float OptionsDialog::StoredLaneWidth() {
    bool ok = false;
    const double value = QSettings().value(kLaneWidthKey, kDefaultLaneWidth).toDouble(&ok);
    // A value that is no number or lies outside the box's range gives the default; it is not
    // clamped to the nearest limit.
    return ok && value >= kMinLaneWidth && value <= kMaxLaneWidth ? static_cast<float>(value) : kDefaultLaneWidth;
}

double OptionsDialog::StoredJointHeightBound() {
    bool ok = false;
    const double value = QSettings().value(kJointHeightKey, 3.0).toDouble(&ok);
    // The limits match the box's range in the constructor, so change them together. A stored 1500
    // gives 3.0, not 1000.
    return ok && value >= 0 && value <= 1000 ? value : 3.0;
}

void OptionsDialog::accept() {
    QSettings().setValue(kJointHeightKey, jointHeight_->value());
    QSettings().setValue(kLaneWidthKey, laneWidth_->value());
    // Set before the configuration is written: if that write fails, the new folder still holds for
    // this run, as the message says.
    gameFolder_ = chosenFolder_;
    SetBackupGenerationsSetting(backups_->value());
    std::string error;
    if (!WriteConfigFolder(chosenFolder_, error)) {
        ShowProblem(this, QString("The game folder is used for now, but it could not be stored in %1.\n\n%2")
                              .arg(kConfigFileName, QString::fromStdString(error)));
    }
    // Reached after a failed write as well, so the dialog closes with the accepted result in both
    // cases.
    QDialog::accept();
}

}  // namespace vantrel
