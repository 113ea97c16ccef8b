/*
 * Runs a generator's job list in parallel and turns the outcome into an exit code: 0 for success,
 * 1 if a job failed, 2 for a missing argument. One failed job does not stop the rest.
 */
#include "art/jobs.hpp"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "art/parallel.hpp"
#include "core/files.hpp"

namespace kh::art {

int run_jobs(int argc, char** argv, const std::vector<Job>& jobs) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_DIR [inputs...]\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  // Atomic because jobs on several threads may count a failure at once.
  std::atomic<int> failures{0};
  parallel_for(static_cast<int>(jobs.size()), [&](int i) {
    const std::string full = join_path(root, jobs[i].path);
    make_dirs(parent_dir(full));
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = jobs[i].make(full);
    // KH_GEN_TIMES=1 reports how long each file took, to keep generation quick.
    if (std::getenv("KH_GEN_TIMES"))
      std::fprintf(stderr, "%6.2fs %s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), jobs[i].path.c_str());
    if (!ok) {
      // SDL keeps its error text per thread, so it is read on the thread that ran the job.
      std::fprintf(stderr, "%s: could not make %s (%s)\n", argv[0], jobs[i].path.c_str(), SDL_GetError());
      ++failures;
    }
  });
  return failures == 0 ? 0 : 1;
}

}  // namespace kh::art
