// ProgressDialog: the progress dialog of one long read or write (Load, Import, Export,
// Save and Run). A new one is opened for every operation and hidden at its end.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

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
    // The bar shows the position at once if a frame has passed since the
    // dialog was last painted, otherwise at the next frame that a later
    // position or the event loop reaches, or at Close.
    void SetPosition(int position);
    // The position asked for last, shown or not yet.
    int Position() const { return position_; }
    // Hides the dialog for good; the next operation opens a new one.
    void Close();

    QProgressBar* progress() const { return progress_; }
    // The least time between two paints: one refresh of the dialog's screen.
    int FrameMilliseconds() const;

private:
    // Paints at once, without waiting for the event loop.
    void PaintNow();
    // Puts the asked position on the bar, without the bar's own repaint.
    void TakePosition();
    void ShowPosition();

    QProgressBar* progress_;
    int position_ = 0;
    int shownChunks_ = 0;     // chunks of the bar filled when it was last painted
    QElapsedTimer sincePaint_;
    QTimer latePaint_;        // shows a held-back position once the loop runs
};

}  // namespace vantrel
