/*
 * Runs SaveNotice::text_for over a table of save failures and compares the message built for the
 * player.
 */
#include "kit/save_notice.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "rules/save_manager.hpp"

namespace kh {
namespace {

TEST(SaveNotice, NamesTheSystemsReasonInThePlayersWords) {
  // An errno with its own wording decides the text. EEXIST, ENOTDIR and 0 have none, so there the
  // SaveError chooses between the file message and the folder message.
  const std::pair<SaveFailure, const char*> cases[] = {
      {{SaveError::cannot_write, ENOSPC}, "存档失败：磁盘空间不足"},
      {{SaveError::cannot_write, EDQUOT}, "存档失败：磁盘配额已满"},
      {{SaveError::cannot_write, EROFS}, "存档失败：存档目录只读"},
      {{SaveError::cannot_create_dir, EACCES}, "存档失败：没有写入权限"},
      {{SaveError::cannot_write, EPERM}, "存档失败：没有写入权限"},
      {{SaveError::cannot_write, EFBIG}, "存档失败：文件超出大小限制"},
      {{SaveError::cannot_write, EIO}, "存档失败：磁盘读写出错"},
      {{SaveError::cannot_write, EEXIST}, "存档失败：无法写入存档文件"},
      {{SaveError::cannot_create_dir, ENOTDIR}, "存档失败：无法创建存档目录"},
      {{SaveError::cannot_write, 0}, "存档失败：无法写入存档文件"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(SaveNotice::text_for(failure), text) << failure.system_error;
}

}  // namespace
}  // namespace kh
