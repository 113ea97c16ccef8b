/*
 * Empties a container so that new content can be built into it, making the container on first use.
 */
#include "kit/renew_content.hpp"

#include "kit/layout.hpp"

#include <vector>

namespace kh {

void discard_children(Control& parent) {
  if (!parent.in_tree()) {
    // Listed first, because remove_child changes the very list the loop would be walking.
    std::vector<Node*> children;
    for (const auto& child : parent.children()) children.push_back(child.get());
    for (Node* child : children) parent.remove_child(child);
    return;
  }
  for (const auto& child : parent.children()) {
    if (auto* control = dynamic_cast<Control*>(child.get())) control->hide();
    child->queue_free();
  }
}

Control& renew_content(Control& host, Control*& content, std::optional<Rect> rect) {
  // `rect` counts only on this first call; later calls keep the container's place, whatever they
  // pass.
  if (content == nullptr) {
    content = host.add<Control>("Content");
    if (rect)
      content->set_rect(_even_rect(*rect));
    else
      content->set_fill_parent(true);
    content->set_mouse_filter(MouseFilter::Ignore);
  }
  discard_children(*content);
  return *content;
}

}  // namespace kh
