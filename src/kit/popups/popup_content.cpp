#include "kit/popups/popup_content.hpp"

namespace kh {

Control* renew_popup_content(Control& popup, Control* old_content) {
  if (old_content != nullptr && old_content->in_tree()) {
    old_content->hide();
    old_content->queue_free();
  } else if (old_content != nullptr) {
    popup.remove_child(old_content);  // outside the tree no handler of it can be running
  }
  auto* content = popup.add<Control>("Content");
  content->set_fill_parent(true);
  content->set_mouse_filter(MouseFilter::Ignore);
  return content;
}

}  // namespace kh
