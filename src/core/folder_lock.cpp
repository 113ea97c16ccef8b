/*
 * Takes an advisory flock lock in the constructor and holds it through the open descriptor until
 * the destructor. The state stays unavailable unless flock succeeds or reports another holder.
 */
#include "core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files.hpp"

namespace kh {

FolderLock::FolderLock(const std::string& folder) : path_(join_path(folder, FILE_NAME)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a lock needs no writing
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for it.
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::in_use;
  } else {
    error_ = std::strerror(errno);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace kh
