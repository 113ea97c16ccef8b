#pragma once
// The node tree. A node owns its children; adding order is drawing order, and `z_index`
// reorders siblings (higher draws later, ties keep adding order). Nodes are found by name or
// by path. Entering and leaving the tree are notified to the node (on_enter_tree /
// on_exit_tree) and the tree announces every node that enters (SceneTree::node_added).
//
// Deleting: queue_free() frees a node and its subtree at the end of the current frame, so a
// handler may free the card that holds its own button. Weak<T> tells whether a node still
// exists. Signal connections made with a node as owner die with it, and so do its tweens and
// timers.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/signal.hpp"

namespace kh {

class SceneTree;
class Node;

// A handle that does not keep the node alive: get() is null once the node is destroyed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* node) : ptr_(node), life_(node ? WeakLife(node->life_token()) : WeakLife()) {}  // NOLINT
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  WeakLife life_;
};

class Node {
 public:
  Node() = default;
  explicit Node(std::string name) : name_(std::move(name)) {}
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Node* parent() const { return parent_; }
  SceneTree* tree() const { return tree_; }
  bool in_tree() const { return tree_ != nullptr; }

  // Children. add_child takes ownership and returns the child; when this node is in the tree
  // the child enters it at once.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    attach(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  // Makes a T from the arguments and adds it.
  template <class T, class... Args>
  T* add(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Detaches a child at once (it leaves the tree now) and hands it back. Inside a handler of
  // the child itself, use queue_free instead.
  std::unique_ptr<Node> remove_child(Node* child);
  // Queues every child for freeing at the end of the frame (rebuilding a card's content).
  void queue_free_children();

  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int index_in_parent() const;
  // Children sorted for drawing: by z_index, ties in adding order.
  std::vector<Node*> drawing_order() const;

  // Drawing layer among siblings (see the header comment).
  int z_index() const { return z_index_; }
  void set_z_index(int z);
  // Moves this node to the last place among its parent's children.
  void move_to_end();
  void move_child(Node* child, std::size_t index);

  // A descendant with this name: first the direct children, in adding order; then, when
  // recursive, each child's own search in turn (so a direct child wins over a deeper node
  // that was added earlier). Null when none has the name.
  Node* find(std::string_view name, bool recursive = true) const;
  template <class T>
  T* find_as(std::string_view name, bool recursive = true) const {
    return dynamic_cast<T*>(find(name, recursive));
  }
  // A node by path of names separated by '/', relative to this node; ".." is the parent.
  Node* get_node(std::string_view path) const;
  // "/root/screen/card" style path from the top.
  std::string path() const;
  // Whether `other` is this node or one of its ancestors.
  bool is_descendant_of(const Node* other) const;

  // Frees this node and its subtree at the end of the current frame.
  void queue_free();
  bool is_queued_for_free() const { return queued_for_free_; }

  const LifeToken& life_token() const { return life_; }
  template <class T = Node>
  Weak<T> weak() { return Weak<T>(static_cast<T*>(this)); }

  // Markers that other parts of the game may leave on a node ("audio_click_hooked").
  void set_tag(const std::string& tag) { tags_.insert(tag); }
  bool has_tag(std::string_view tag) const { return tags_.find(tag) != tags_.end(); }

  // While on and in the tree, on_process runs every frame and keeps the loop drawing.
  void set_processing(bool on);
  bool processing() const { return processing_; }

  // Asks the tree to draw the next frame.
  void queue_redraw() const;

 protected:
  virtual void on_enter_tree() {}
  virtual void on_exit_tree() {}
  virtual void on_process(double /*seconds*/) {}
  // Just added to a parent (before entering the tree, when the parent is in it).
  virtual void on_attached() {}

 private:
  friend class SceneTree;
  void attach(std::unique_ptr<Node> child);
  void propagate_enter(SceneTree* tree);
  void propagate_exit();

  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  int z_index_ = 0;
  bool queued_for_free_ = false;
  bool processing_ = false;
  std::set<std::string, std::less<>> tags_;
  LifeToken life_ = make_life_token();
};

}  // namespace kh
