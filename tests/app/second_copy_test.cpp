// Two copies of the game on one save folder: the second stops at once with its message and
// leaves every file as it was, and the lock goes with the copy that held it, however it ended.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "core/files.hpp"
#include "core/folder_lock.hpp"
#include "rules/save_manager.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace kh {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every file under the folder, by its path inside it, with its bytes.
std::map<std::string, std::string> files_under(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = read_file(entry.path().string()).value_or("<unreadable>");
  return files;
}

// The game started as a player starts it, its output going to `output`.
pid_t start_game(const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  char* argv[] = {const_cast<char*>(KH_GAME), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, KH_GAME, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

bool wait_until(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The exit status once the game has ended; -1 (and the game ended) when it ran past `limit`.
int exit_status(pid_t pid, std::chrono::seconds limit) {
  int status = 0;
  if (!wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return status;
}

TEST(SecondCopy, QuitsWithItsMessageAndLeavesEveryFileAsItWas) {
  testing::TempUserData user;
  const std::string save = SaveManager::save_dir();
  ASSERT_TRUE(make_dirs(save + "/my_enemy/20"));
  ASSERT_TRUE(write_file_atomic(save + "/slot0.json", R"({"world": {"year": 12}})").ok);
  ASSERT_TRUE(write_file_atomic(save + "/slot0.json.tmp", R"({"world": {"ye)").ok);  // the first copy's, half written
  ASSERT_TRUE(write_file_atomic(save + "/my_enemy/20/a.json", R"({"members": []})").ok);
  ASSERT_TRUE(write_file_atomic(user.user_dir() + "/settings.json", R"({"music_db": -6})").ok);
  FolderLock first(save);  // the copy already running
  ASSERT_EQ(first.state(), FolderLock::State::held);
  const auto before = files_under(user.root());

  testing::TempDir out;
  const pid_t second = start_game(out.file("output.txt"));
  ASSERT_GT(second, 0);
  const int status = exit_status(second, 120s);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string output = read_file(out.file("output.txt")).value_or("");
  EXPECT_NE(output.find("存档正被另一个运行中的游戏使用 " + save + "/kinhall.lock"), std::string::npos) << output;
  EXPECT_EQ(output.find("screen:"), std::string::npos) << "no screen was opened";
  EXPECT_EQ(files_under(user.root()), before);
}

TEST(SecondCopy, TheLockGoesWithTheGameThatHeldItEvenWhenItIsKilled) {
  testing::TempUserData user;
  testing::TempDir out;
  const std::string output = out.file("output.txt");
  const pid_t game = start_game(output);
  ASSERT_GT(game, 0);
  // The title screen opens once the game holds its folder.
  const bool opened = wait_until([&] { return read_file(output).value_or("").find("screen: main_menu") != std::string::npos; }, 120s);
  if (!opened) exit_status(game, 0s);
  ASSERT_TRUE(opened) << read_file(output).value_or("");
  EXPECT_EQ(FolderLock(SaveManager::save_dir()).state(), FolderLock::State::in_use);
  kill(game, SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(exit_status(game, 60s)));
  EXPECT_EQ(FolderLock(SaveManager::save_dir()).state(), FolderLock::State::held);
}

}  // namespace
}  // namespace kh
