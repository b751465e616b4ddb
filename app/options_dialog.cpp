#include "app/options_dialog.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLocale>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
      folderEdit_(new QLineEdit(this)) {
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

    auto* ok = new QPushButton("OK", this);
    du.Place(ok, 155, 62, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);

    auto* cancel = new QPushButton("Cancel", this);
    du.Place(cancel, 212, 62, 50, 14);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);

    // Below the game's folder: the check's bound, ours.
    auto* checks = new QGroupBox("Checks", this);
    du.Place(checks, 7, 84, 262, 32);
    auto* boundLabel = new QLabel("Joined ends' heights may differ by (units):", this);
    boundLabel->setTextFormat(Qt::PlainText);
    du.Place(boundLabel, 14, 98, 160, 8);
    jointHeight_ = new QDoubleSpinBox(this);
    jointHeight_->setObjectName("jointHeightBound");
    jointHeight_->setLocale(QLocale::c());
    jointHeight_->setRange(0.0, 1000.0);
    jointHeight_->setDecimals(2);
    jointHeight_->setValue(StoredJointHeightBound());
    jointHeight_->setToolTip("joint-height: two ends the game joins whose heights differ by more than this");
    du.Place(jointHeight_, 180, 95, 50, 14);
    boundLabel->setBuddy(jointHeight_);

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
    std::string error;
    if (!WriteConfigFolder(chosenFolder_, error)) {
        ShowProblem(this, QString("The game folder is used for now, but it could not be stored in %1.\n\n%2")
                              .arg(kConfigFileName, QString::fromStdString(error)));
    }
    QDialog::accept();
}

}  // namespace vantrel
