// Writes down every notice a document gives, one short line each, so that a
// test can see what the lists, the view and the checker were told.
#pragma once

#include <string>
#include <vector>

#include "edit/path_document.h"

namespace vantrel::test {

// "objects 1..1 count selection" and the like; "switches" alone for a switch.
inline std::string NoticeText(const DocumentChange& change) {
    std::string text;
    const auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    if (change.TouchesObjects()) {
        add("objects " + std::to_string(change.firstObject) + ".." + std::to_string(change.lastObject));
    }
    if (change.count) add("count");
    if (change.selection) add("selection");
    if (change.connection) add("connection");
    if (change.types) add("types");
    if (change.restored) add("restored");
    if (change.switches) add("switches");
    if (change.networkFull) add("full");
    return text;
}

class RecordingObserver final : public DocumentObserver {
public:
    explicit RecordingObserver(PathDocument& document) : document_(document) { document_.AddObserver(this); }
    ~RecordingObserver() override { document_.RemoveObserver(this); }
    RecordingObserver(const RecordingObserver&) = delete;
    RecordingObserver& operator=(const RecordingObserver&) = delete;

    void DocumentChanged(const PathDocument&, const DocumentChange& change) override {
        notices.push_back(NoticeText(change));
    }
    bool Heard(const std::string& text) const {
        for (const std::string& notice : notices) {
            if (notice == text) return true;
        }
        return false;
    }

    std::vector<std::string> notices;

private:
    PathDocument& document_;
};

}  // namespace vantrel::test
