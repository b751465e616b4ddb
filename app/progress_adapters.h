// How a read or write reports to the shell: the progress dialog's bar and,
// for reads, the node editor's object list.
#pragma once

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

namespace vantrel {

class ProgressDialog;
class NodeEditorPanel;

class ReadProgressToDialog : public ReadProgress {
public:
    ReadProgressToDialog(ProgressDialog& dialog, NodeEditorPanel* panel) : dialog_(dialog), panel_(panel) {}
    void SetProgressRange(std::int16_t upper) override;
    void SetProgressPosition(int position) override;
    void ObjectAppended(int number, ObjectType type) override;

private:
    ProgressDialog& dialog_;
    NodeEditorPanel* panel_;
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
