/*
 * Decides where the program reads its resources and keeps its user data. Each location has a
 * stored override, and an empty one means the default: the executable's folder for resources, an
 * environment-based folder for user data.
 */
#include "core/paths.hpp"

#include <unistd.h>

#include <cstdlib>

#include "core/files.hpp"

namespace kh::paths {

namespace {
std::string& root_storage() {
  static std::string root;
  return root;
}
std::string& user_dir_override() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string executable_dir() {
  char buf[4096];
  // readlink adds no terminator, so one byte is kept free for it.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  return parent_dir(buf);
}

void set_resource_root(const std::string& dir) { root_storage() = dir; }

const std::string& resource_root() {
  std::string& root = root_storage();
  // The found folder is stored, so later calls skip the lookup until an empty root is set.
  if (root.empty()) root = executable_dir();
  return root;
}

std::optional<std::string> resource_path(std::string_view relative) {
  constexpr std::string_view kScheme = "res://";
  if (relative.substr(0, kScheme.size()) == kScheme) relative.remove_prefix(kScheme.size());
  if (relative.empty() || relative.front() == '/') return std::nullopt;
  if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
    return std::nullopt;
  // Refuse any ".." component.
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    // Whole components are compared: "a/../b" is refused, but "a..b" passes.
    if (relative.substr(start, end - start) == "..") return std::nullopt;
    start = end + 1;
  }
  return join_path(resource_root(), relative);
}

void set_user_data_dir(const std::string& dir) { user_dir_override() = dir; }

std::string user_data_dir() {
  std::string dir = user_dir_override();
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) {
      dir = join_path(xdg, "kinhall");
    } else {
      const char* home = std::getenv("HOME");
      dir = join_path(join_path(home && *home ? home : ".", ".local/share"), "kinhall");
    }
  }
  make_dirs(dir);
  return dir;
}

}  // namespace kh::paths
