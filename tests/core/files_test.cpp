/*
 * Checks atomic file writing, resource and user paths, log capture and the wall clock by what they
 * leave behind: file contents, folder entries and returned values. The write tests each work in a
 * TempDir of their own, so counting its entries reveals a stray temporary file. The resource root
 * and the fixed time are set through free functions and outlast the call, while a log capture ends
 * with its object.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/clock.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "support/temp_dir.hpp"

TEST(AtomicWrite, WritesAndReplaces) {
  kh::testing::TempDir dir;
  const std::string path = dir.file("slot.json");
  // The returned error reads as false on success, so ASSERT_FALSE means the write went through.
  ASSERT_FALSE(kh::write_file_atomic(path, "one"));
  ASSERT_FALSE(kh::write_file_atomic(path, "two"));
  EXPECT_EQ(kh::read_file(path).value(), "two");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicWrite, FailureLeavesOldFileAndNoTemporary) {
  kh::testing::TempDir dir;
  const std::string path = dir.file("slot.json");
  ASSERT_FALSE(kh::write_file_atomic(path, "old"));
  // A target that is a folder cannot be replaced by a file.
  std::filesystem::create_directory(dir.file("folder"));
  kh::FileError err = kh::write_file_atomic(dir.file("folder"), "new");
  EXPECT_TRUE(err);
  EXPECT_FALSE(err.message.empty());
  EXPECT_EQ(kh::read_file(path).value(), "old");
  // The two entries are slot.json and the folder, so the failed write left nothing of its own.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
  // A missing folder fails too.
  EXPECT_TRUE(kh::write_file_atomic(dir.file("missing/x.json"), "x"));
}

TEST(AtomicWrite, TemporaryPathIsBesideTheTarget) {
  kh::testing::TempDir dir;
  const std::string path = dir.file("slot.json");
  ASSERT_FALSE(kh::write_file_atomic(path, "old"));
  // A leftover temporary file from a crash does not block the next write.
  ASSERT_FALSE(kh::write_file_atomic(kh::atomic_temp_path(path), "leftover"));
  ASSERT_FALSE(kh::write_file_atomic(path, "new"));
  EXPECT_EQ(kh::read_file(path).value(), "new");
  EXPECT_FALSE(std::filesystem::exists(kh::atomic_temp_path(path)));
  // A folder in its place does, and the target stays as it was.
  std::filesystem::create_directory(kh::atomic_temp_path(path));
  EXPECT_TRUE(kh::write_file_atomic(path, "newer"));
  EXPECT_EQ(kh::read_file(path).value(), "new");
}

TEST(Paths, ResourcePathsStayInsideTheRoot) {
  kh::paths::set_resource_root("/res");
  EXPECT_EQ(kh::paths::resource_path("data/skills/a.json").value(), "/res/data/skills/a.json");
  EXPECT_EQ(kh::paths::resource_path("res://assets/x.png").value(), "/res/assets/x.png");
  // "data/.." is refused although it would only reach the root itself.
  for (const char* bad : {"/etc/passwd", "../x", "data/../../x", "data/..", "a\\b", ""}) {
    EXPECT_FALSE(kh::paths::resource_path(bad).has_value()) << bad;
  }
  // Two dots climb only as a whole path segment; a name that merely starts with them is accepted.
  EXPECT_TRUE(kh::paths::resource_path("data/..x/ok").has_value());
}

TEST(Paths, UserDataFollowsXdg) {
  kh::testing::TempUserData user;
  EXPECT_EQ(kh::paths::user_data_dir(), user.root() + "/kinhall");
  EXPECT_TRUE(kh::dir_exists(user.root() + "/kinhall"));
}

TEST(Log, CaptureCollectsAndRestores) {
  {
    kh::log::Capture capture;
    kh::log::warning("SaveManager: 存档损坏 x");
    kh::log::print("status");
    EXPECT_TRUE(capture.contains("存档损坏"));
    // Only the print counts here; the warning is not among the printed lines.
    EXPECT_EQ(capture.printed().size(), 1u);
  }
  kh::log::Capture again;
  EXPECT_TRUE(again.lines().empty());
}

TEST(WallClock, FormatsUtc) {
  EXPECT_EQ(kh::wall_clock::utc_timestamp(0), "1970-01-01 00:00:00");
  // 86399 is 24 * 3600 - 1, the last second of the first day.
  EXPECT_EQ(kh::wall_clock::utc_file_stamp(86399), "19700101-235959");
  kh::wall_clock::set_fixed(1000);
  EXPECT_EQ(kh::wall_clock::now(), 1000);
  kh::wall_clock::set_fixed(0);
}
