// ProgressDialog: the progress dialog of one long read or write (Load, Import, Export,
// Save and Run). A new one is opened for every operation and hidden at its end.
#pragma once

#include <QDialog>

#include <cstdint>

class QProgressBar;

namespace vantrel {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* owner);

    // Creates a new dialog owned by `owner`, places it at (200, 250) on the
    // screen and shows it.
    static ProgressDialog* Open(QWidget* owner);

    void SetTitle(const QString& title);
    // Range 0..upper, upper taken as the bar's unsigned 16-bit bound.
    void SetRange(std::int16_t upper);
    void SetPosition(int position);
    // Hides the dialog for good; the next operation opens a new one.
    void Close();

    QProgressBar* progress() const { return progress_; }

private:
    // Paints at once, without waiting for the event loop.
    void PaintNow();

    QProgressBar* progress_;
    int shownChunks_ = 0;  // chunks of the bar filled when it was last painted
};

}  // namespace vantrel
