/*
 * Keeps a control's geometry, look and focus, and maps points between its own units and the
 * window. Most setters go through assign(), which asks for a redraw on a real change; set_size()
 * also passes the size on to filling children. Transforms are worked out afresh from the ancestors
 * at each call.
 */
#include "engine/control.hpp"

#include <numbers>

#include "engine/scene_tree.hpp"

namespace kh {

void Control::set_position(Vec2 p) { assign(position_, p); }

void Control::set_size(Vec2 s) {
  if (size_ == s) return;
  // Stored first, because the filling children take their size from it; they are resized before
  // on_resized() and `resized` run.
  size_ = s;
  queue_redraw();
  for (const auto& child : children())
    if (auto* c = dynamic_cast<Control*>(child.get()); c && c->fill_parent_) c->set_rect({{0, 0}, size_});
  on_resized();
  resized.emit();
}

void Control::set_scale(Vec2 s) { assign(scale_, s); }

void Control::set_rotation_degrees(double degrees) { assign(rotation_, degrees); }

void Control::set_pivot(Vec2 p) { assign(pivot_, p); }

void Control::set_modulate(Color c) { assign(modulate_, c); }

void Control::set_self_modulate(Color c) { assign(self_modulate_, c); }

void Control::set_visible(bool v) { assign(visible_, v); }

bool Control::visible_in_tree() const {
  for (const Node* at = this; at != nullptr; at = at->parent())
    if (auto* c = dynamic_cast<const Control*>(at); c && !c->visible_) return false;
  return true;
}

void Control::set_clip_children(bool clip) { assign(clip_children_, clip); }

bool Control::has_focus() const { return tree() != nullptr && tree()->focused() == this; }

void Control::grab_focus() {
  if (tree() != nullptr) tree()->set_focus(this);
}

void Control::release_focus() {
  if (has_focus()) tree()->set_focus(nullptr);
}

void Control::accept_event() {
  if (tree() != nullptr) tree()->accept_input();
}

void Control::set_fill_parent(bool fill) {
  fill_parent_ = fill;
  // Takes the size only from a direct parent, matching set_size(), which looks at direct children
  // alone.
  if (Control* p = parent_control(); fill && p != nullptr && p == parent()) set_rect({{0, 0}, p->size()});
}

void Control::on_attached() {
  // The flag may have been set while there was no parent to measure, so it is applied again.
  if (fill_parent_) set_fill_parent(true);
}

Transform2D Control::local_transform() const {
  // Applied to a point from right to left: pivot to origin, scale, turn, move back. With position
  // 100, pivot 50 and scale 2, local 0 lands at 50 and local 50 stays at 150.
  Transform2D t = Transform2D::translation(position_ + pivot_);
  if (rotation_ != 0) t = t * Transform2D::rotation(rotation_ * std::numbers::pi / 180.0);
  if (scale_ != Vec2{1, 1}) t = t * Transform2D::scaling(scale_);
  return t * Transform2D::translation(Vec2{} - pivot_);
}

Transform2D Control::global_transform() const {
  Transform2D t = local_transform();
  for (const Node* at = parent(); at != nullptr; at = at->parent())
    if (auto* c = dynamic_cast<const Control*>(at)) t = c->local_transform() * t;
  return t;
}

Rect Control::global_rect() const { return global_transform().bounds_of({{0, 0}, size_}); }

Vec2 Control::to_local(Vec2 window_point) const { return global_transform().inverse().apply(window_point); }

Control* Control::parent_control() const {
  for (Node* at = parent(); at != nullptr; at = at->parent())
    if (auto* c = dynamic_cast<Control*>(at)) return c;
  return nullptr;
}

}  // namespace kh
