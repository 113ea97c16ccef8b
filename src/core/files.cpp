/*
 * Reads, replaces and inspects files on a POSIX system. Content is handled whole: read_file loads
 * it into one string, and copy_file passes that string to write_file_atomic. Failures come back as
 * values, a FileError from the writers and false or nullopt from the rest, and the error_code
 * overloads keep std::filesystem from throwing on them. The path helpers work on text alone and
 * never look at the disk.
 */
#include "core/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace kh {

namespace fs = std::filesystem;

namespace {
FileError fail(const std::string& what, const std::string& path) {
  // Saved first because building the message may change errno. For the same reason callers run
  // fail before they close or unlink anything.
  const int code = errno;
  return FileError{false, what + " " + path + ": " + std::strerror(code), code};
}
}  // namespace

std::string atomic_temp_path(const std::string& path) { return path + ".tmp"; }

FileError write_file_atomic(const std::string& path, std::string_view bytes) {
  const std::string tmp = atomic_temp_path(path);
  struct stat leftover {};
  // lstat looks at the link itself, so a symbolic link under this name is removed and its target
  // left alone. A folder is not removed and makes the open below fail.
  if (::lstat(tmp.c_str(), &leftover) == 0 && (S_ISREG(leftover.st_mode) || S_ISLNK(leftover.st_mode)))
    ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create", tmp);
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // A signal interrupted the call before any byte was written, so the same piece is tried
      // again.
      if (errno == EINTR) continue;
      FileError e = fail("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return e;
    }
    // write may take less than it was offered: if 4,096 of 10,000 bytes go through, the next round
    // offers the other 5,904.
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a power cut could leave the target's name
  // on incomplete content.
  if (::fsync(fd) != 0) {
    FileError e = fail("cannot sync", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return e;
  }
  if (::close(fd) != 0) {
    FileError e = fail("cannot close", tmp);
    ::unlink(tmp.c_str());
    return e;
  }
  struct stat st {};
  if (::stat(tmp.c_str(), &st) != 0 || static_cast<size_t>(st.st_size) != bytes.size()) {
    FileError e{false, "short write " + tmp, EIO};
    ::unlink(tmp.c_str());
    return e;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    FileError e = fail("cannot replace", path);
    ::unlink(tmp.c_str());
    return e;
  }
  // Make the rename itself durable.
  int dfd = ::open(parent_dir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced by now, so a folder that can't be opened does not turn the
  // result into an error.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

std::optional<std::string> read_file(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool dir_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool make_dirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

// Also false when there was nothing to remove.
bool remove_file(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

FileError copy_file(const std::string& from, const std::string& to) {
  auto bytes = read_file(from);
  if (!bytes) return FileError{false, "cannot read " + from};
  return write_file_atomic(to, *bytes);
}

std::string join_path(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can always
// be opened as a folder name.
std::string parent_dir(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string file_name(std::string_view path) {
  auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<long long> modified_time(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace kh
