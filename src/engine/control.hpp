#pragma once
// The base of everything drawn: a rectangle at `position` of `size` in its parent's units,
// scaled by `scale` and turned by `rotation_degrees` (clockwise) about `pivot` (in its own
// units). `modulate` tints the control and all its children; `self_modulate` only the control.
// A hidden control hides its subtree and takes no input. `clip_children` cuts the children to
// the control's rectangle.
//
// Mouse filter, for pointer events (found by hit-testing in reverse drawing order):
//   Stop   - takes the event; nothing else sees it;
//   Pass   - takes it and lets its parent see it too (unless on_input returned true);
//   Ignore - invisible to the pointer; its children can still be hit.
//
// Drawing: override draw(Painter&), which paints in the control's own units (0, 0 to size)
// through the painter; every setter that changes the look calls queue_redraw().
#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"

namespace kh {

class Painter;

enum class MouseFilter { Stop, Pass, Ignore };

class Control : public Node {
 public:
  Control() = default;
  explicit Control(std::string name) : Node(std::move(name)) {}

  Vec2 position() const { return position_; }
  void set_position(Vec2 p);
  Vec2 size() const { return size_; }
  void set_size(Vec2 s);  // runs on_resized and `resized` when it changes
  void set_rect(const Rect& r) { set_position(r.position()); set_size(r.size()); }
  Rect rect() const { return {position_, size_}; }
  Vec2 scale() const { return scale_; }
  void set_scale(Vec2 s);
  double rotation_degrees() const { return rotation_; }
  void set_rotation_degrees(double degrees);
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 p);

  Color modulate() const { return modulate_; }
  void set_modulate(Color c);
  Color self_modulate() const { return self_modulate_; }
  void set_self_modulate(Color c);

  bool visible() const { return visible_; }
  void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible itself and every control above it.
  bool visible_in_tree() const;

  bool clip_children() const { return clip_children_; }
  void set_clip_children(bool clip);

  MouseFilter mouse_filter() const { return mouse_filter_; }
  void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }

  // Keyboard focus. A press on a focusable control gives it the focus.
  bool focusable() const { return focusable_; }
  void set_focusable(bool f) { focusable_ = f; }
  // Whether focus traversal may give it the focus now: focusable and shown (a disabled
  // button cannot).
  virtual bool can_take_focus() const { return focusable_ && visible_in_tree(); }
  bool has_focus() const;
  void grab_focus();
  void release_focus();

  // Fills the parent control (or the window for the top of a screen) and follows its size.
  void set_fill_parent(bool fill);
  bool fill_parent() const { return fill_parent_; }

  // Local units → parent units, and local units → window pixels.
  Transform2D local_transform() const;
  Transform2D global_transform() const;
  // The control's rectangle in window pixels (bounding box when turned).
  Rect global_rect() const;
  Vec2 to_local(Vec2 window_point) const;
  // The nearest ancestor that is a control.
  Control* parent_control() const;

  // The text the control shows, for tests that look controls up by their text.
  virtual std::string_view displayed_text() const { return {}; }
  // Hit-test in own units; the default is the whole rectangle.
  virtual bool has_point(Vec2 local) const { return Rect({0, 0}, size_).contains(local); }

  Signal<> resized;
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> focus_entered;
  Signal<> focus_exited;
  // Every pointer or key event given to this control, before on_input. A handler that takes
  // the event calls accept_event(): then on_input does not run and the event goes no further,
  // so behaviour can be added to any control without subclassing it.
  Signal<const InputEvent&> gui_input;
  void accept_event();

 protected:
  friend class SceneTree;
  friend class Painter;
  virtual void draw(Painter& /*painter*/) {}
  // An event for this control (pointer events hit it or its captured press; key events while
  // it has focus). Return true to take it: a taken event goes no further.
  virtual bool on_input(const InputEvent& /*event*/) { return false; }
  virtual void on_resized() {}
  virtual void on_hover_changed(bool /*hovered*/) {}
  virtual void on_focus_changed(bool /*focused*/) {}
  void on_attached() override;
  // Sets a field that changes the look, asking for a redraw when it really changes.
  template <class T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    queue_redraw();
  }

 private:
  Vec2 position_, size_, scale_{1, 1}, pivot_;
  double rotation_ = 0;
  Color modulate_ = Color::white(), self_modulate_ = Color::white();
  bool visible_ = true;
  bool clip_children_ = false;
  bool focusable_ = false;
  bool fill_parent_ = false;
  MouseFilter mouse_filter_ = MouseFilter::Stop;
};

}  // namespace kh
