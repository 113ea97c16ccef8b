#pragma once
// Runs jobs 0..count-1 on every core; each job must touch only its own outputs.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace kh::art {

inline void parallel_for(int count, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  const int threads = std::max(1, std::min<int>(count, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int i = next++; i < count; i = next++) job(i);
    });
  for (std::thread& th : pool) th.join();
}

}  // namespace kh::art
