#pragma once
// Every generator is a list of files to make under the resource folder, made in parallel.
#include <functional>
#include <string>
#include <vector>

namespace kh::art {

struct Job {
  std::string path;  // relative to the resource folder
  std::function<bool(const std::string& full_path)> make;
};

// argv[1] is the resource folder. Runs every job on every core, reports the ones that failed,
// and returns the process exit code.
int run_jobs(int argc, char** argv, const std::vector<Job>& jobs);

}  // namespace kh::art
