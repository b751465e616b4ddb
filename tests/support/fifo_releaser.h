// Opens a FIFO for writing now and then for a few seconds, so a read stuck in
// open() on it gets an end of file instead of hanging the test. POSIX only.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vantrel::test {

class FifoReleaser {
public:
    // Does nothing when `fifo` is no FIFO.
    explicit FifoReleaser(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              struct stat info {};
              if (::stat(fifo.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
              for (int i = 0; i < 50 && !stop_; ++i) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      released_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    ~FifoReleaser() {
        stop_ = true;
        thread_.join();
    }
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;
    // True once a reader was waiting for a writer.
    bool Released() const { return released_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace vantrel::test
