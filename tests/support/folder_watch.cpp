/*
 * Collects file creations through a non-blocking inotify descriptor: the kernel queues them from
 * construction on, and Created drains the queue into a list that keeps growing.
 */
#include "tests/support/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace vantrel::test {

FolderWatch::FolderWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::string> FolderWatch::Created() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t got = fd_ < 0 ? -1 : ::read(fd_, buffer, sizeof buffer);
        // An empty queue makes read fail at once instead of blocking, which ends the drain.
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) created_.emplace_back(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return created_;
}

}  // namespace vantrel::test
