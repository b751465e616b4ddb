// ProgressDialog: the progress dialog of a long read or write (Load, Import, Export,
// Save and Run). It is opened for an operation and hidden at its end; a later
// operation may open it again as new.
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
    // Opens the closed dialog again as Open opens a new one: at (200, 250),
    // titled "Loading...", its bar empty on a range of 100. A window made
    // once is cheaper to show than a new one.
    void Reopen();

    void SetTitle(const QString& title);
    // Range 0..upper, upper taken as the bar's unsigned 16-bit bound.
    void SetRange(std::int16_t upper);
    // The bar shows the position at once if a frame has passed since the
    // dialog was last painted, otherwise at the next frame that a later
    // position or the event loop reaches, or at Close.
    void SetPosition(int position);
    // The position asked for last, shown or not yet.
    int Position() const { return position_; }
    // Hides the dialog at the end of its operation.
    void Close();

    QProgressBar* progress() const { return progress_; }
    // The least time between two paints: one refresh of the dialog's screen.
    int FrameMilliseconds() const;

private:
    // The state of a dialog just made: titled "Loading...", its bar empty on
    // a range of 100, nothing painted yet.
    void StartEmpty();
    void ShowAtItsPlace();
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
