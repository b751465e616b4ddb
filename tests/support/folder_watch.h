// Notes the names made in one folder while it is watched, to show where a
// write put its temporary file even when the file is gone again.
#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return watch_ >= 0; }
    // Names created in the folder since the watch began, in order.
    std::vector<std::string> Created();

private:
    int fd_ = -1;
    int watch_ = -1;
    std::vector<std::string> created_;
};

}  // namespace vantrel::test
