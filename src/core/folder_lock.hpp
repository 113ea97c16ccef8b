#pragma once
// One running game per save folder: an exclusive lock on a file in the folder, held for as
// long as the game runs. The system lets go of it when the process ends, however it ends, so a
// crash leaves no stale lock behind; a second copy finds the lock taken and touches nothing.
#include <string>
#include <string_view>

namespace kh {

class FolderLock {
 public:
  static constexpr std::string_view FILE_NAME = "kinhall.lock";

  enum class State {
    held,         // this process holds the folder
    in_use,       // another running process holds it
    unavailable,  // no lock file could be opened (the folder is missing or cannot be written)
  };

  // Tries once to take the lock of `folder`, making its lock file when there is none. An
  // existing lock file is opened as it is: nothing in it is written.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // The system's reason when the lock file could not be opened.
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::unavailable;
  std::string error_;
};

}  // namespace kh
