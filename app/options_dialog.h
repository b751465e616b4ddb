// OptionsDialog: File > Options, where the user points at the game's executable
// again and says how many backups of the game's file are kept, the check's
// joint-height bound and the lane width Show Lanes draws. OK stores the
// folder the dialog shows (the edit box only shows it) and the numbers.
#pragma once

#include <QDialog>

#include <string>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace vantrel {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `gameFolder` is the view's, written by OK; Browse returns the current
    // directory to `programFolder`.
    OptionsDialog(std::string& gameFolder, std::string programFolder, QWidget* parent = nullptr);

    const std::string& chosenFolder() const { return chosenFolder_; }
    QLineEdit* folderEdit() const { return folderEdit_; }
    QDoubleSpinBox* jointHeightBox() const { return jointHeight_; }

    // The joint-height bound kept between runs (3 units until OK stores another).
    static double StoredJointHeightBound();
    QSpinBox* backupsBox() const { return backups_; }
    QDoubleSpinBox* laneWidthBox() const { return laneWidth_; }

    // The width of a lane that Show Lanes draws, kept between runs.
    static float StoredLaneWidth();

    void OnBrowse();
    void accept() override;  // OnOK

private:
    void ShowChosenFolder();

    std::string& gameFolder_;
    std::string programFolder_;
    std::string chosenFolder_;
    QLineEdit* folderEdit_;
    QDoubleSpinBox* jointHeight_ = nullptr;
    QDoubleSpinBox* laneWidth_ = nullptr;
    QSpinBox* backups_;
};

}  // namespace vantrel
