/*
 * Keeps the tree's links consistent: each child is owned by its parent's `children_` and points
 * back through `parent_`, while `tree_` is set only between entering and leaving. Attaching,
 * removing and moving change the child list and then ask for a redraw, which does nothing outside
 * a tree. Entering runs from parent to children and leaving from children to parent, so a node's
 * own handlers run while its ancestors are still in the tree.
 */
#include "engine/node.hpp"

#include <algorithm>

#include "engine/scene_tree.hpp"

namespace kh {

Node::~Node() {
  // Handles see the node gone before its children are destroyed.
  life_.reset();
}

void Node::attach(std::unique_ptr<Node> child) {
  if (!child) return;
  if (child->parent_ != nullptr) return;  // owned elsewhere: a node has one parent
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // `parent_` and the list are already set here, so the handler can look at its parent and
  // siblings, but `tree_` is still null until the next step.
  raw->on_attached();
  if (tree_ != nullptr) raw->propagate_enter(tree_);
  queue_redraw();
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // The child leaves the tree while it is still linked, so its exit handlers can still reach the
  // parent.
  if (child->in_tree()) child->propagate_exit();
  // The exit handlers may have moved children around: look the child up again.
  it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  queue_redraw();
  return out;
}

void Node::queue_free_children() {
  for (const auto& c : children_) c->queue_free();
}

int Node::index_in_parent() const {
  if (parent_ == nullptr) return -1;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

std::vector<Node*> Node::drawing_order() const {
  std::vector<Node*> order;
  order.reserve(children_.size());
  for (const auto& c : children_) order.push_back(c.get());
  // The sort must be stable to keep adding order among equals: A, B, C with z 0, 1, 0 give A, C,
  // B. `children_` itself keeps its order.
  std::stable_sort(order.begin(), order.end(), [](Node* a, Node* b) { return a->z_index_ < b->z_index_; });
  return order;
}

void Node::set_z_index(int z) {
  if (z_index_ == z) return;
  z_index_ = z;
  queue_redraw();
}

void Node::move_to_end() {
  if (parent_ != nullptr) parent_->move_child(this, parent_->children_.size() - 1);
}

void Node::move_child(Node* child, std::size_t index) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<Node> held = std::move(*it);
  children_.erase(it);
  // The limit is taken after the erase, when the list is one shorter. Moving A to 2 in A, B, C
  // leaves B, C, and inserting at 2 gives B, C, A. The child stays in the tree throughout, so no
  // enter or exit handler runs.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
  queue_redraw();
}

Node* Node::find(std::string_view name, bool recursive) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  if (!recursive) return nullptr;
  for (const auto& c : children_)
    if (Node* found = c->find(name, true)) return found;
  return nullptr;
}

Node* Node::get_node(std::string_view path) const {
  const Node* at = this;
  while (at != nullptr && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b" and a leading slash does not jump to the
    // top. An empty path gives this node itself, and ".." above the top gives null.
    if (part.empty() || part == ".") continue;
    at = part == ".." ? at->parent_ : at->find(part, false);
  }
  return const_cast<Node*>(at);
}

std::string Node::path() const {
  std::string out = parent_ ? parent_->path() + "/" : std::string("/");
  return out + name_;
}

bool Node::is_descendant_of(const Node* other) const {
  for (const Node* at = this; at != nullptr; at = at->parent_)
    if (at == other) return true;
  return false;
}

void Node::queue_free() {
  // The flag makes repeated calls harmless: the tree is told at most once.
  if (queued_for_free_) return;
  queued_for_free_ = true;
  if (tree_ != nullptr) tree_->queue_free(*this);
}

void Node::set_processing(bool on) {
  if (processing_ == on) return;
  processing_ = on;
  if (tree_ != nullptr) tree_->processing_changed(*this);
}

void Node::queue_redraw() const {
  if (tree_ != nullptr) tree_->queue_redraw();
}

void Node::propagate_enter(SceneTree* tree) {
  tree_ = tree;
  on_enter_tree();
  if (tree_ == nullptr) return;  // the handler removed the node again
  tree->node_entered(*this);
  // By index: handlers may add children, which enter on their own.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->in_tree()) children_[i]->propagate_enter(tree);
}

void Node::propagate_exit() {
  // Counting down with a fresh bounds check tolerates exit handlers that shrink the list during
  // the walk.
  for (std::size_t i = children_.size(); i-- > 0;)
    if (i < children_.size() && children_[i]->in_tree()) children_[i]->propagate_exit();
  if (tree_ != nullptr) tree_->node_exiting(*this);
  // `tree_` is cleared last, so both the tree's notice and the handler still see the node in its
  // tree.
  on_exit_tree();
  tree_ = nullptr;
}

}  // namespace kh
