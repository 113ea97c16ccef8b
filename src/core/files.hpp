#pragma once
// File access for everything the game writes and reads. Every write is atomic: a temporary
// file in the same folder, flushed and synced, checked, then renamed over the target; any
// failure removes the temporary file and leaves the old file as it was.
#include <optional>
#include <string>
#include <string_view>

namespace kh {

struct FileError {
  bool ok = true;
  std::string message;   // what failed and the system's reason, for the log
  int system_error = 0;  // the system's error number (errno), 0 when it gave none
  explicit operator bool() const { return !ok; }  // true when there is an error
};

FileError write_file_atomic(const std::string& path, std::string_view bytes);
// The temporary file write_file_atomic uses for path: path + ".tmp". A leftover file of that
// name (from a crash) is replaced; anything else there makes the write fail.
std::string atomic_temp_path(const std::string& path);
std::optional<std::string> read_file(const std::string& path);
bool file_exists(const std::string& path);     // a regular file
bool dir_exists(const std::string& path);
bool make_dirs(const std::string& path);       // mkdir -p; true when the folder exists after
bool remove_file(const std::string& path);
// Copies a file's bytes to a new path (atomic on the target side).
FileError copy_file(const std::string& from, const std::string& to);
std::string join_path(std::string_view a, std::string_view b);
std::string parent_dir(std::string_view path);
std::string file_name(std::string_view path);
// Modification time in nanoseconds since the epoch, or nullopt when absent.
std::optional<long long> modified_time(const std::string& path);

}  // namespace kh
