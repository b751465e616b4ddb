// How a read or write reports its progress to the progress dialog's bar.
#pragma once

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

namespace vantrel {

class ProgressDialog;

class ReadProgressToDialog : public ReadProgress {
public:
    explicit ReadProgressToDialog(ProgressDialog& dialog) : dialog_(dialog) {}
    void SetProgressRange(std::int16_t upper) override;
    void SetProgressPosition(int position) override;

private:
    ProgressDialog& dialog_;
};

class WriteProgressToDialog : public WriteProgress {
public:
    explicit WriteProgressToDialog(ProgressDialog& dialog) : dialog_(dialog) {}
    void SetProgressRange(std::int16_t upper) override;
    void SetProgressPosition(int position) override;

private:
    ProgressDialog& dialog_;
};

}  // namespace vantrel
