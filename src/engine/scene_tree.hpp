#pragma once
// The scene tree: the window's root control, the services that live for the whole run, and
// the one current screen; plus screens by name, deferred calls, deferred frees, timers,
// tweens, input delivery and drawing.
//
// A frame (frame()) runs, in order: timers, tweens, per-frame processing, deferred calls, the
// pending screen change, then the frees queued during the frame. Input events are given to
// dispatch() between frames. draw() paints the whole tree; redraw_needed() says whether
// anything changed since the last draw.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.hpp"
#include "engine/control.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/screen.hpp"
#include "engine/timer.hpp"
#include "engine/tween.hpp"

namespace kh {

class Painter;

class SceneTree {
 public:
  explicit SceneTree(Clock& clock);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Clock& clock() const { return clock_; }
  double now_ms() const { return clock_.now_ms(); }

  // The window's root control (window pixels). Services and the screen are its children.
  Control& root() { return *root_; }
  // Resizes the root (and with it the screen). A size of 0 (a minimised window) is ignored.
  void set_window_size(Vec2 size);
  Vec2 window_size() const { return root_->size(); }

  // A node that lives outside the screen for the whole run (audio); drawn below the screen.
  template <class T>
  T* add_service(std::unique_ptr<T> service) {
    T* raw = service.get();
    root_->add_child(std::move(service));
    if (screen_ != nullptr) screen_->move_to_end();
    return raw;
  }

  // Screens by name.
  using ScreenFactory = std::function<std::unique_ptr<Screen>()>;
  void register_screen(std::string_view name, ScreenFactory factory);
  bool has_screen(std::string_view name) const;
  // Replaces the current screen at the end of the frame, logging "screen: <name>" as the new
  // one enters. An unknown name logs an error, changes nothing and returns false.
  bool change_scene(std::string_view name);
  Screen* current_screen() const { return screen_; }
  const std::string& current_screen_name() const { return screen_name_; }

  // Every node that enters the tree, after its own on_enter_tree.
  Signal<Node&> node_added;
  // After a new screen has entered the tree.
  Signal<Screen&> screen_changed;

  // Runs fn after the current frame's handlers (in the deferred-call step of the frame).
  void call_deferred(std::function<void()> fn);
  // The same, dropped when `owner` is gone by then.
  void call_deferred(const Node& owner, std::function<void()> fn);

  // Tweens and timers owned by a node (they die with it); clock time in milliseconds.
  std::shared_ptr<Tween> create_tween(const Node& owner);
  std::shared_ptr<Timer> start_timer(const Node& owner, double seconds, std::function<void()> fn,
                                     bool repeat = false);

  // Input, with pointer positions in window pixels.
  void dispatch(const InputEvent& event);
  // The control a press at this window point would reach first.
  Control* hit_test(Vec2 window_point) const;
  Control* focused() const { return focused_.get(); }
  Control* hovered() const { return hovered_.get(); }
  // The control a held press goes to until its release (null while no button is held).
  Control* captured() const { return captured_.get(); }
  void set_focus(Control* control);
  // Keyboard focus traversal: Tab, Down and Right give the focus to the next control of the
  // screen that can take it (in drawing order, wrapping round), Shift+Tab, Up and Left to the
  // one before; with nothing focused they start at the first (or the last). The tree does this
  // with a key that neither the focused control nor the screen took; Enter or Space then
  // presses a focused button. False when no control can take the focus.
  bool move_focus(bool backward);
  // Marks the event being delivered as taken (Control::accept_event).
  void accept_input() { input_accepted_ = true; }

  // One frame of work (see the header comment).
  void frame();
  // Whether the loop must keep running frames: tweens, processing nodes, deferred work.
  bool busy() const;
  // Clock time of the next timer, if any.
  std::optional<double> next_timer_ms() const;

  void draw(Painter& painter);
  bool redraw_needed() const { return redraw_needed_; }
  void queue_redraw() { redraw_needed_ = true; }

  // Quitting: the loop ends after the current frame.
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The clipboard that controls copy to and paste from: the system's unless replaced (tests
  // put a MemoryClipboard here).
  Clipboard& clipboard() { return *clipboard_; }
  void set_clipboard(std::unique_ptr<Clipboard> clipboard);

  // Called by nodes as they enter and leave.
  void node_entered(Node& node);
  void node_exiting(Node& node);
  void queue_free(Node& node);
  void processing_changed(Node& node);

 private:
  static void draw_in(const Node& node, Painter& painter, const Transform2D& parent_xf, Color parent_modulate);
  void deliver_pointer(Control* target, const InputEvent& event);
  // Emits gui_input on the control; whether a handler accepted the event.
  bool emit_gui_input(Control& control, const InputEvent& event);
  void update_hover(Control* now);
  void move_focus_by_key(const InputEvent& event);
  void run_deferred_calls();
  void apply_screen_change();
  void free_queued();

  Clock& clock_;
  std::unique_ptr<Control> root_;
  std::map<std::string, ScreenFactory, std::less<>> factories_;
  Screen* screen_ = nullptr;
  std::string screen_name_;
  std::optional<std::string> pending_screen_;

  struct Deferred {
    std::function<void()> fn;
    WeakLife owner;
    bool has_owner;
  };
  std::vector<Deferred> deferred_;
  std::vector<Weak<Node>> free_queue_;
  std::vector<Weak<Node>> processing_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Timer>> timers_;

  Weak<Control> focused_, hovered_, captured_;
  PointerButton captured_button_ = PointerButton::None;
  Vec2 pointer_;
  double last_frame_ms_;
  bool redraw_needed_ = true;
  bool quit_requested_ = false;
  std::unique_ptr<Clipboard> clipboard_ = std::make_unique<SystemClipboard>();
  bool input_accepted_ = false;
};

}  // namespace kh
