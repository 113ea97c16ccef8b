#pragma once
// Where the game's files live: the read-only resource folder (data/ and assets/, next to the
// executable unless set) and the user data folder ($XDG_DATA_HOME/kinhall, else
// ~/.local/share/kinhall), in which the save folder sits.
#include <optional>
#include <string>
#include <string_view>

namespace kh::paths {

void set_resource_root(const std::string& dir);
const std::string& resource_root();
// Resolves a path relative to the resource root. Paths from data or saves must stay inside it:
// absolute paths, "..", backslashes and NUL are refused (nullopt). A leading "res://" is taken
// as the root itself.
std::optional<std::string> resource_path(std::string_view relative);

// The user data folder, created on first use; ends without a slash.
std::string user_data_dir();
// Tests and tools may point it elsewhere; empty returns to the environment's choice.
void set_user_data_dir(const std::string& dir);
// The folder of the running executable.
std::string executable_dir();

}  // namespace kh::paths
