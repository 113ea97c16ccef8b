/*
 * Runs the node tree. frame() advances timers, tweens and processing nodes, then runs deferred
 * calls, changes the screen and frees queued nodes, so those changes wait until the callbacks
 * before them have returned. draw() and hit_test() walk children in opposite orders, so what is
 * drawn on top is hit first. dispatch() sends pointer events to the captured or hit control and up
 * through its ancestors; other events go to the focused control, and keys it leaves go to the
 * screen and then to focus movement. Focus, hover, capture and the work queues hold nodes weakly,
 * because handlers may free them.
 */
#include "engine/scene_tree.hpp"

#include <algorithm>

#include "core/log.hpp"
#include "engine/painter.hpp"
#include "engine/resize_cache.hpp"
#include "engine/texture_cache.hpp"

namespace kh {

namespace {

// The window's root: invisible to the pointer, so presses outside the screen reach nothing.
class RootControl final : public Control {
 public:
  RootControl() : Control("root") { set_mouse_filter(MouseFilter::Ignore); }
};

bool children_have_layers(const Node& node) {
  for (const auto& c : node.children())
    if (c->z_index() != 0) return true;
  return false;
}

// Calls fn for each child in drawing order (or its reverse).
template <class Fn>
void for_each_in_drawing_order(const Node& node, bool reverse, Fn&& fn) {
  // Without layers the child order is the drawing order, so no sorted list has to be built.
  if (!children_have_layers(node)) {
    const auto& kids = node.children();
    if (reverse) {
      // The size is read again at each step, so a list that shrinks during the walk is not indexed
      // past its end.
      for (std::size_t i = kids.size(); i-- > 0;)
        if (i < kids.size() && fn(kids[i].get())) return;
    } else {
      for (std::size_t i = 0; i < kids.size(); ++i)
        if (fn(kids[i].get())) return;
    }
    return;
  }
  std::vector<Node*> order = node.drawing_order();
  if (reverse) std::reverse(order.begin(), order.end());
  for (Node* n : order)
    if (fn(n)) return;
}

// Finds the topmost control under a window point. Children are tried before their parent because
// they are drawn over it; parent_xf takes the node's own units to the window's.
Control* hit_in(const Node& node, Vec2 point, const Transform2D& parent_xf) {
  Control* found = nullptr;
  for_each_in_drawing_order(node, true, [&](Node* child) {
    auto* c = dynamic_cast<Control*>(child);
    // A plain node has no transform of its own, so its children are placed by the nearest control
    // above.
    if (c == nullptr) {
      found = hit_in(*child, point, parent_xf);
      return found != nullptr;
    }
    if (!c->visible()) return false;
    Transform2D xf = parent_xf * c->local_transform();
    // A control scaled to nothing has no inverse transform and cannot be hit.
    if (xf.determinant() == 0) return false;
    Vec2 local = xf.inverse().apply(point);
    bool inside = c->has_point(local);
    // Children may stick out of a parent that does not clip, so they are tried even when the point
    // is outside it.
    if (!c->clip_children() || inside) {
      found = hit_in(*c, point, xf);
      if (found != nullptr) return true;
    }
    // An ignoring control lets the point through to whatever lies beneath, though its children
    // could still have been hit above.
    if (inside && c->mouse_filter() != MouseFilter::Ignore) found = c;
    return found != nullptr;
  });
  return found;
}

}  // namespace

// Draws a node's children, each before its own children. `modulate` is handed down the tree, while
// `self_modulate` colours just the control itself.
void SceneTree::draw_in(const Node& node, Painter& painter, const Transform2D& parent_xf, Color parent_modulate) {
  for_each_in_drawing_order(node, false, [&](Node* child) {
    auto* c = dynamic_cast<Control*>(child);
    if (c == nullptr) {
      draw_in(*child, painter, parent_xf, parent_modulate);
      return false;
    }
    if (!c->visible()) return false;
    Color modulate = parent_modulate * c->modulate();
    // Full transparency is inherited, so the whole branch can be skipped.
    if (modulate.a <= 0) return false;
    Transform2D xf = parent_xf * c->local_transform();
    painter.set_transform(xf);
    painter.set_modulate(modulate * c->self_modulate());
    c->draw(painter);
    if (c->clip_children()) {
      // draw() may have left another transform on the painter, and the clip is given in this
      // control's units. It is pushed after the control's own drawing, so it cuts the children
      // alone.
      painter.set_transform(xf);
      painter.push_clip({{0, 0}, c->size()});
    }
    draw_in(*c, painter, xf, modulate);
    if (c->clip_children()) painter.pop_clip();
    return false;
  });
}

SceneTree::SceneTree(Clock& clock) : clock_(clock), root_(std::make_unique<RootControl>()) {
  // The first frame then measures its time from here.
  last_frame_ms_ = clock_.now_ms();
  root_->propagate_enter(this);
}

SceneTree::~SceneTree() {
  // Everything leaves the tree (exit handlers run while the whole tree still exists).
  root_->propagate_exit();
  tweens_.clear();
  timers_.clear();
}

void SceneTree::set_window_size(Vec2 size) {
  // A window with an empty side is ignored, and the root keeps its last size.
  if (size.x <= 0 || size.y <= 0) return;
  root_->set_size(size);
  queue_redraw();
}

// Passing null puts the system's clipboard back.
void SceneTree::set_clipboard(std::unique_ptr<Clipboard> clipboard) {
  clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<SystemClipboard>();
}

// ---- screens ----

void SceneTree::register_screen(std::string_view name, ScreenFactory factory) {
  factories_[std::string(name)] = std::move(factory);
}

bool SceneTree::has_screen(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// Merely notes the name; the change happens in frame(). A later call before then replaces it,
// while an unknown name leaves an earlier request standing.
bool SceneTree::change_scene(std::string_view name) {
  if (!has_screen(name)) {
    log::error("change_scene: no screen named " + std::string(name));
    return false;
  }
  pending_screen_ = std::string(name);
  return true;
}

void SceneTree::apply_screen_change() {
  if (!pending_screen_) return;
  // The request is taken out first, so a change_scene() made while the old screen leaves or the
  // new one enters is kept for the next frame.
  std::string name = std::move(*pending_screen_);
  pending_screen_.reset();
  if (screen_ != nullptr) {
    // The old screen is destroyed before the new one is built, and screen_ is cleared first so
    // that it does not point at a freed node.
    std::unique_ptr<Node> old = root_->remove_child(screen_);
    screen_ = nullptr;
    old.reset();
  }
  // What only the screen left behind held is given back once the next one holds its own, so
  // the pictures the two share keep their renderer copies.
  const auto give_back_unused = [] {
    TextureCache::shared().trim();
    ResizeCache::shared().trim();
  };
  auto it = factories_.find(name);
  std::unique_ptr<Screen> screen = it->second ? it->second() : nullptr;
  if (!screen) {
    log::error("change_scene: screen " + name + " could not be made");
    screen_name_.clear();
    give_back_unused();
    return;
  }
  screen->screen_name_ = name;
  screen->set_name(name);
  // Set before add_child(), so code that runs as the screen enters the tree already finds it as
  // the current one.
  screen_ = screen.get();
  screen_name_ = name;
  log::info("screen: " + name);  // so a player's log shows the way they took
  root_->add_child(std::move(screen));
  if (screen_ != nullptr) screen_changed.emit(*screen_);
  give_back_unused();
}

// ---- deferred work ----

void SceneTree::call_deferred(std::function<void()> fn) { deferred_.push_back({std::move(fn), {}, false}); }

// The call is dropped if the owner is gone by the time its turn comes.
void SceneTree::call_deferred(const Node& owner, std::function<void()> fn) {
  deferred_.push_back({std::move(fn), WeakLife(owner.life_token()), true});
}

void SceneTree::run_deferred_calls() {
  // Calls queued by deferred calls run in the same step, up to a bound against endless chains.
  for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
    // The batch is swapped out because calls may queue more, which would upset a walk over
    // deferred_ itself. What is left after 64 rounds waits for the next frame.
    std::vector<Deferred> batch;
    batch.swap(deferred_);
    for (auto& call : batch)
      if (call.fn && (!call.has_owner || !call.owner.expired())) call.fn();
  }
}

// The node lives on until free_queued(), so a handler may queue the very node it runs on.
void SceneTree::queue_free(Node& node) {
  free_queue_.emplace_back(&node);
  queue_redraw();
}

void SceneTree::free_queued() {
  while (!free_queue_.empty()) {
    std::vector<Weak<Node>> batch;
    batch.swap(free_queue_);
    for (auto& handle : batch) {
      Node* node = handle.get();
      // The handle is empty if the node went meanwhile, for instance with its parent or because it
      // was queued twice. The root is never freed this way.
      if (node == nullptr || node == root_.get()) continue;
      if (node == screen_) {
        screen_ = nullptr;
        screen_name_.clear();
      }
      // remove_child() hands over ownership, and the reset destroys the node with its branch.
      if (Node* parent = node->parent()) parent->remove_child(node).reset();
    }
  }
}

// Nodes are just added here; frame() drops those that stop processing or leave the tree.
void SceneTree::processing_changed(Node& node) {
  if (node.processing() && node.in_tree()) processing_.emplace_back(&node);
}

void SceneTree::node_entered(Node& node) {
  if (node.processing()) processing_.emplace_back(&node);
  // A node marked for freeing before it entered the tree is queued now.
  if (node.is_queued_for_free()) free_queue_.emplace_back(&node);
  node_added.emit(node);
}

// The marks are cleared silently: no exit signal is sent to a control that is leaving.
void SceneTree::node_exiting(Node& node) {
  if (focused_.get() == &node) focused_ = {};
  if (hovered_.get() == &node) hovered_ = {};
  if (captured_.get() == &node) captured_ = {};
}

// ---- tweens and timers ----

std::shared_ptr<Tween> SceneTree::create_tween(const Node& owner) {
  auto tween = std::make_shared<Tween>(now_ms(), WeakLife(owner.life_token()));
  tweens_.push_back(tween);
  return tween;
}

std::shared_ptr<Timer> SceneTree::start_timer(const Node& owner, double seconds, std::function<void()> fn,
                                              bool repeat) {
  // A negative delay counts as zero; 1.5 seconds becomes 1500 ms.
  double ms = std::max(0.0, seconds * 1000.0);
  auto timer = std::make_shared<Timer>(now_ms() + ms, ms, repeat, std::move(fn), WeakLife(owner.life_token()));
  timers_.push_back(timer);
  return timer;
}

// Gives a time on the clock, not a remaining wait, and nullopt when no timer is active.
std::optional<double> SceneTree::next_timer_ms() const {
  std::optional<double> next;
  for (const auto& t : timers_)
    if (t->active() && (!next || t->due_ms() < *next)) next = t->due_ms();
  return next;
}

// ---- frame ----

bool SceneTree::busy() const {
  // Waiting timers do not count as busy; next_timer_ms() tells when the next one is due.
  if (!deferred_.empty() || !free_queue_.empty() || pending_screen_) return true;
  for (const auto& t : tweens_)
    if (t->running()) return true;
  for (const auto& p : processing_)
    if (Node* n = p.get(); n && n->processing() && n->in_tree()) return true;
  return false;
}

void SceneTree::frame() {
  const double now = now_ms();
  // A clock that steps back gives 0 seconds, not a negative step.
  const double seconds = std::max(0.0, (now - last_frame_ms_) / 1000.0);
  last_frame_ms_ = now;

  // A copy is walked because a callback may start timers, which changes timers_; those new ones
  // are first advanced in the next frame. Tweens and processing nodes are handled likewise.
  auto timers = timers_;
  for (const auto& t : timers) t->advance_to(now);
  std::erase_if(timers_, [](const auto& t) { return !t->active(); });

  auto tweens = tweens_;
  for (const auto& t : tweens) {
    t->advance_to(now);
    // Set even for a tween that ends in this step, so its final value is shown.
    redraw_needed_ = true;
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->running(); });

  std::erase_if(processing_, [](const Weak<Node>& p) {
    Node* n = p.get();
    return n == nullptr || !n->processing() || !n->in_tree();
  });
  auto processing = processing_;
  // Checked again, since a node earlier in the walk may have freed, stopped or removed this one.
  for (const auto& p : processing)
    if (Node* n = p.get(); n && n->processing() && n->in_tree()) {
      n->on_process(seconds);
      redraw_needed_ = true;
    }

  // This order lets a deferred call ask for a screen change or a freeing and have it done in the
  // same frame.
  run_deferred_calls();
  apply_screen_change();
  free_queued();
}

void SceneTree::draw(Painter& painter) {
  painter.set_transform({});
  painter.set_modulate(Color::white());
  painter.clear(Color::black());
  draw_in(*root_, painter, root_->local_transform(), root_->modulate());
  painter.finish();
  redraw_needed_ = false;
}

// ---- input ----

Control* SceneTree::hit_test(Vec2 window_point) const {
  return hit_in(*root_, window_point, root_->local_transform());
}

namespace {

// Moves a mark (focus, hover) to another control, telling the one that loses it first.
template <class Notify>
void move_mark(Weak<Control>& mark, Control* now, Notify notify) {
  // The mark moves before anyone is told, so handlers already see the new holder. Setting the same
  // control again sends nothing.
  Control* old = mark.get();
  if (old == now) return;
  mark = now;
  if (old != nullptr) notify(*old, false);
  if (now != nullptr) notify(*now, true);
}

}  // namespace

void SceneTree::set_focus(Control* control) {
  move_mark(focused_, control, [](Control& c, bool on) {
    c.on_focus_changed(on);
    (on ? c.focus_entered : c.focus_exited).emit();
  });
  queue_redraw();
}

namespace {

// Parents come before their children, and siblings in child order whatever their layer. A hidden
// or queued node leaves out its whole branch.
void collect_focus_order(Node& node, std::vector<Control*>& out) {
  if (node.is_queued_for_free()) return;
  if (auto* control = dynamic_cast<Control*>(&node)) {
    if (!control->visible()) return;
    if (control->can_take_focus()) out.push_back(control);
  }
  for (const auto& child : node.children()) collect_focus_order(*child, out);
}

}  // namespace

bool SceneTree::move_focus(bool backward) {
  std::vector<Control*> order;
  if (screen_ != nullptr && screen_->visible()) collect_focus_order(*screen_, order);
  if (order.empty()) return false;
  const auto at = std::find(order.begin(), order.end(), focused_.get());
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t next = 0;
  // With no focus, or focus outside the list, Tab starts at the first control and going backward
  // at the last.
  if (at == order.end()) {
    next = backward ? n - 1 : 0;
  } else {
    // Wraps at both ends: of three controls, forward from 2 gives (2 + 1) % 3 = 0, and backward
    // from 0 gives (0 + 2) % 3 = 2. Adding n - 1 avoids a negative remainder.
    next = ((at - order.begin()) + (backward ? n - 1 : 1)) % n;
  }
  set_focus(order[static_cast<size_t>(next)]);
  return true;
}

void SceneTree::move_focus_by_key(const InputEvent& event) {
  switch (event.key) {
    case SDLK_TAB: move_focus((event.modifiers & KMOD_SHIFT) != 0); break;
    case SDLK_DOWN:
    case SDLK_RIGHT: move_focus(false); break;
    case SDLK_UP:
    case SDLK_LEFT: move_focus(true); break;
    default: break;
  }
}

void SceneTree::update_hover(Control* now) {
  move_mark(hovered_, now, [](Control& c, bool on) {
    c.on_hover_changed(on);
    (on ? c.mouse_entered : c.mouse_exited).emit();
  });
}

void SceneTree::deliver_pointer(Control* target, const InputEvent& event) {
  // The chain from the target up through its ancestors, held weakly: handlers may free nodes.
  std::vector<Weak<Control>> chain;
  for (Node* at = target; at != nullptr; at = at->parent())
    if (auto* c = dynamic_cast<Control*>(at)) chain.emplace_back(c);
  for (auto& handle : chain) {
    Control* c = handle.get();
    if (c == nullptr) return;
    if (c->mouse_filter() == MouseFilter::Ignore) continue;
    InputEvent local = event;
    // Worked out anew for each control in the chain, as each has its own units.
    local.position = c->to_local(event.window_position);
    // Signal handlers come first; on_input() runs only if they did not accept the event and the
    // control still exists.
    bool taken = emit_gui_input(*c, local) || (handle.alive() && c->on_input(local));
    // Stop ends the climb even when nobody took the event.
    if (taken || !handle.alive() || c->mouse_filter() == MouseFilter::Stop) return;
  }
}

bool SceneTree::emit_gui_input(Control& control, const InputEvent& event) {
  // Saved and restored, in case a handler delivers an event of its own.
  const bool outer = input_accepted_;
  input_accepted_ = false;
  control.gui_input.emit(event);
  const bool accepted = input_accepted_;
  input_accepted_ = outer;
  return accepted;
}

void SceneTree::dispatch(const InputEvent& event) {
  queue_redraw();
  if (!event.is_pointer()) {
    Control* target = focused_.get();
    if (target != nullptr && target->visible_in_tree()) {
      if (emit_gui_input(*target, event)) return;
      // A gui_input handler may have moved the focus or freed the target, so on_input() runs only
      // if it still holds the focus.
      if (focused_.get() == target && target->on_input(event)) return;
    }
    if (event.type == InputType::KeyDown || event.type == InputType::KeyUp) {
      Screen* screen = screen_;
      if (screen != nullptr && screen->on_key(event)) return;
      if (event.type == InputType::KeyDown) move_focus_by_key(event);
    }
    return;
  }

  // A wheel event's own position is not used; it acts where the pointer was last seen.
  if (event.type != InputType::Wheel) pointer_ = event.window_position;
  InputEvent ev = event;
  ev.window_position = pointer_;
  Control* hit = hit_test(pointer_);
  switch (ev.type) {
    case InputType::PointerDown: {
      // The first button down captures the control under it, and hover stays put until that button
      // is released. Further buttons pressed meanwhile go to the captured control.
      if (!captured_) {
        update_hover(hit);
        captured_ = hit;
        captured_button_ = ev.button;
      }
      if (ev.button == PointerButton::Left && hit != nullptr) {
        // Focus goes to the nearest focusable control at or above the one hit; when there is none,
        // the press clears it.
        Control* focusable = hit;
        while (focusable != nullptr && !focusable->focusable()) focusable = focusable->parent_control();
        set_focus(focusable);
      }
      deliver_pointer(captured_ ? captured_.get() : hit, ev);
      break;
    }
    case InputType::PointerMotion:
      if (!captured_) update_hover(hit);
      deliver_pointer(captured_ ? captured_.get() : hit, ev);
      break;
    case InputType::PointerUp: {
      // The target is read before the capture is dropped, so the release reaches the control that
      // was pressed even if the pointer has left it.
      Control* target = captured_ ? captured_.get() : hit;
      bool ends_capture = ev.button == captured_button_;
      if (ends_capture) captured_ = {};
      deliver_pointer(target, ev);
      // A lifted finger hovers over nothing. For a mouse the hit test is repeated, as handlers may
      // have changed what lies under the pointer.
      if (ends_capture) update_hover(ev.touch ? nullptr : hit_test(pointer_));
      break;
    }
    // Other pointer events, such as the wheel, go to what is under the pointer even during a
    // capture.
    default:
      deliver_pointer(hit, ev);
      break;
  }
}

}  // namespace kh
