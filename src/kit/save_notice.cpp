/*
 * Shows a failed save as a timed strip over the current screen. The save service's listener stores
 * the text and a deadline, then puts the strip on the screen; a screen change before the deadline
 * puts it on the new one for the time left.
 */
#include "kit/save_notice.hpp"

#include <cerrno>

#include "engine/panel.hpp"
#include "engine/scene_tree.hpp"
#include "engine/screen.hpp"
#include "kit/display_font.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "rules/save_manager.hpp"

namespace kh {

namespace {

using namespace card_palette;

constexpr Rect kStripRect{140, 96, 800, 100};
constexpr int kTextSize = 38;
constexpr int kOnTop = 1000;  // above every layer of a screen

// The system's error number decides first; the save error is looked at only when that number has
// no wording of its own.
std::string reason_of(const SaveFailure& failure) {
  switch (failure.system_error) {
    case ENOSPC: return "磁盘空间不足";
    case EDQUOT: return "磁盘配额已满";
    case EROFS: return "存档目录只读";
    case EACCES:
    case EPERM: return "没有写入权限";
    case EFBIG: return "文件超出大小限制";
    case EIO: return "磁盘读写出错";
    default: break;
  }
  return failure.error == SaveError::cannot_create_dir ? "无法创建存档目录" : "无法写入存档文件";
}

}  // namespace

SaveNotice::SaveNotice(SaveManager& saves) {
  // The listener may be called after this node is gone, so it tests the weak copy of alive_ before
  // it touches `this`.
  saves.set_failure_listener([this, alive = std::weak_ptr<bool>(alive_)](const SaveFailure& failure) {
    if (!alive.expired()) show(failure);
  });
}

std::string SaveNotice::text_for(const SaveFailure& failure) { return "存档失败：" + reason_of(failure); }

void SaveNotice::on_enter_tree() {
  tree()->screen_changed.connect(*this, [this](Screen& screen) {
    if (tree()->now_ms() < shown_until_ms_) put_on(screen);
  });
}

void SaveNotice::show(const SaveFailure& failure) {
  text_ = text_for(failure);
  // Outside the tree there is no clock or screen: the text is kept, but no deadline is set.
  if (tree() == nullptr) return;
  shown_until_ms_ = tree()->now_ms() + SHOW_MS;
  if (Screen* screen = tree()->current_screen()) put_on(*screen);
}

void SaveNotice::put_on(Screen& screen) {
  // Two failures in quick succession leave one notice: the older strip goes and the new one gets
  // the full time.
  if (Control* old = shown_.get()) old->queue_free();
  // A canvas of its own over the screen's, fitted the same way.
  Control* canvas = _add_design_root(screen);
  canvas->set_name(std::string(NOTICE_NAME));
  canvas->set_z_index(kOnTop);
  auto* strip = canvas->add<Panel>(FlatStyle{CARD_PAPER, SELECT_RED, 3, 16});
  strip->set_rect(_even_rect(kStripRect));
  add_label(*strip, text_, {0, 0, kStripRect.w, kStripRect.h}, {kTextSize, INK_DEEP, TextAlign::Center},
            DisplayFont::load_kaiti());
  shown_ = canvas;
  // After a screen change 1500 ms into the notice, 2500 ms are left, so the timer gets 2.5
  // seconds.
  const double left_ms = shown_until_ms_ - tree()->now_ms();
  tree()->start_timer(*canvas, left_ms / 1000, [canvas] { canvas->queue_free(); });
}

}  // namespace kh
