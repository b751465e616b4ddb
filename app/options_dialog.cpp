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
#include "app/dialog_units.h"
#include "ui/dialog_template.h"
#include "app/exe_dialog.h"
#include "app/game_config.h"
#include "app/messages.h"
#include "app/startup.h"

namespace vantrel {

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
    UseTemplateFont(*this);
    const DialogUnits du(font());

    auto* frame = new QGroupBox("Static", this);
    du.Place(frame, 7, 5, 262, 50);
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
    backups_->setRange(1, kMaxBackupGenerations);
    backups_->setValue(BackupGenerationsSetting());
    backups_->setAccessibleName(backupsLabel->text());

    // Ours too: the joint-height check's bound.
    auto* boundLabel = new QLabel("Joined ends' heights may differ by :", this);
    boundLabel->setTextFormat(Qt::PlainText);
    du.Place(boundLabel, 7, 82, 120, 8);
    jointHeight_ = new QDoubleSpinBox(this);
    jointHeight_->setObjectName("jointHeightBound");
    jointHeight_->setLocale(QLocale::c());
    jointHeight_->setRange(0.0, 1000.0);
    jointHeight_->setDecimals(2);
    jointHeight_->setSuffix(" units");
    jointHeight_->setValue(StoredJointHeightBound());
    jointHeight_->setToolTip("joint-height: two ends the game joins whose heights differ by more than this");
    jointHeight_->setAccessibleName(boundLabel->text());
    du.Place(jointHeight_, 130, 80, 60, 14);
    boundLabel->setBuddy(jointHeight_);

    auto* ok = new QPushButton("OK", this);
    du.Place(ok, 155, 100, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);

    auto* cancel = new QPushButton("Cancel", this);
    du.Place(cancel, 212, 100, 50, 14);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);

    setFixedSize(du.Size(276, 122));
    ShowChosenFolder();
}

void OptionsDialog::ShowChosenFolder() {
    folderEdit_->setText(QString::fromStdString(chosenFolder_));
}

void OptionsDialog::OnBrowse() {
    if (std::optional<std::string> folder = AskForGameExecutable(this)) {
        chosenFolder_ = *folder;
        ShowChosenFolder();
    }
    SetCurrentFolder(programFolder_);
}

namespace {
constexpr char kJointHeightKey[] = "Check/JointHeightBound";
}

double OptionsDialog::StoredJointHeightBound() {
    bool ok = false;
    const double value = QSettings().value(kJointHeightKey, 3.0).toDouble(&ok);
    return ok && value >= 0 && value <= 1000 ? value : 3.0;
}

void OptionsDialog::accept() {
    QSettings().setValue(kJointHeightKey, jointHeight_->value());
    gameFolder_ = chosenFolder_;
    SetBackupGenerationsSetting(backups_->value());
    std::string error;
    if (!WriteConfigFolder(chosenFolder_, error)) {
        ShowProblem(this, QString("The game folder is used for now, but it could not be stored in %1.\n\n%2")
                              .arg(kConfigFileName, QString::fromStdString(error)));
    }
    QDialog::accept();
}

}  // namespace vantrel
