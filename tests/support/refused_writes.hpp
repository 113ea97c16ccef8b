#pragma once
// While one lives, the file system refuses to let this process put a byte into any file: the
// file-size limit drops to nothing, so every write fails with EFBIG ("File too large"), as on a
// full disk, whoever runs the test (root included). Files can still be created and read.
#include <sys/resource.h>

#include <csignal>

namespace kh::testing {

class RefusedWrites {
 public:
  RefusedWrites() {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing us
    rlimit none = previous_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~RefusedWrites() { lift(); }
  RefusedWrites(const RefusedWrites&) = delete;
  RefusedWrites& operator=(const RefusedWrites&) = delete;

  // Writes work again from here on.
  void lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int) = SIG_DFL;
  bool lifted_ = false;
};

}  // namespace kh::testing
