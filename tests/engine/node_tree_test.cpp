/*
 * Checks when nodes learn of entering and leaving the tree, how they are found and ordered, and
 * when a queued free takes effect. Where timing matters, a test drives a Harness by hand: it acts,
 * looks at the state, lets a frame pass and looks again. Journals and weak handles sit outside the
 * nodes they watch, so a test can see that a node is gone without touching it. Finding, ordering
 * and plain signal emission are tested with no tree at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// Writes "enter name" / "exit name" into a shared journal.
class Journaled : public Control {
 public:
  Journaled(std::string name, std::vector<std::string>& journal) : Control(std::move(name)), journal_(journal) {}
  // The body of a derived destructor runs before the base parts are destroyed, so name() still
  // works here and a parent's "gone" is written before its children's.
  ~Journaled() override { journal_.push_back("gone " + name()); }

 protected:
  void on_enter_tree() override { journal_.push_back("enter " + name()); }
  void on_exit_tree() override { journal_.push_back("exit " + name()); }

 private:
  std::vector<std::string>& journal_;
};

TEST(NodeTree, EnterAndExitAreNotifiedAndAnnounced) {
  testing::Harness h;
  std::vector<std::string> journal;
  std::vector<std::string> announced;
  h.tree().node_added.connect([&](Node& n) { announced.push_back(n.name()); });

  auto card = std::make_unique<Journaled>("card", journal);
  card->add<Journaled>("title", journal);
  EXPECT_TRUE(journal.empty());  // not in the tree yet
  Node* raw = h.root().add_child(std::move(card));
  EXPECT_EQ(journal, (std::vector<std::string>{"enter card", "enter title"}));
  EXPECT_EQ(announced, (std::vector<std::string>{"card", "title"}));

  journal.clear();
  raw->queue_free();
  // Exits run child first, destructors card first. The frame must also pass before the test ends:
  // journal is destroyed before h, and a node still in the tree would write into it.
  h.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"exit title", "exit card", "gone card", "gone title"}));
}

TEST(NodeTree, FindsByNameAndPath) {
  Control top("top");
  auto* list = top.add<Control>("list");
  auto* row = list->add<Control>("row");
  auto* label = row->add<Control>("label");
  EXPECT_EQ(top.find("label"), label);
  EXPECT_EQ(top.find("label", false), nullptr);
  EXPECT_EQ(top.get_node("list/row/label"), label);
  EXPECT_EQ(label->get_node("../.."), list);
  EXPECT_EQ(top.get_node("list/missing"), nullptr);
  EXPECT_EQ(label->path(), "/top/list/row/label");
}

TEST(NodeTree, ZIndexAndMoveToEndOrderSiblings) {
  Control parent;
  auto* a = parent.add<Control>("a");
  auto* b = parent.add<Control>("b");
  auto* c = parent.add<Control>("c");
  EXPECT_EQ(parent.drawing_order(), (std::vector<Node*>{a, b, c}));
  a->set_z_index(100);
  EXPECT_EQ(parent.drawing_order(), (std::vector<Node*>{b, c, a}));
  // The adding order becomes a, c, b; with z at 100, 0, 0 that draws as c, b, a.
  b->move_to_end();
  EXPECT_EQ(parent.drawing_order(), (std::vector<Node*>{c, b, a}));  // z still wins over order
  c->set_z_index(100);
  EXPECT_EQ(parent.drawing_order(), (std::vector<Node*>{b, a, c}));  // ties keep adding order
}

TEST(NodeTree, AHandlerMayFreeTheCardHoldingItsOwnButton) {
  testing::Harness h;
  auto* card = h.root().add<Control>("card");
  card->set_rect({100, 100, 400, 300});
  auto* button = card->add<Button>();
  button->set_rect({0, 0, 400, 300});
  Weak<Control> card_handle(card);
  Weak<Button> button_handle(button);
  int presses = 0;
  bool alive_inside_handler = false;
  button->pressed.connect(*button, [&] {
    ++presses;
    card_handle->queue_free();
    // Still whole until the end of the frame.
    alive_inside_handler = button_handle.alive() && button_handle->parent() == card_handle.get();
  });

  h.press(*button);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(alive_inside_handler);
  // No frame() is called here, so press() itself has to carry on through the frees of a frame.
  EXPECT_FALSE(card_handle.alive());
  EXPECT_FALSE(button_handle.alive());
  EXPECT_EQ(h.find("card"), nullptr);
  h.press_at({300, 250});  // nothing left there to press
  EXPECT_EQ(presses, 1);
}

TEST(NodeTree, WeakHandlesAndOwnedConnectionsDieWithTheNode) {
  testing::Harness h;
  Signal<int> changed;
  auto* owner = h.root().add<Control>("owner");
  int seen = 0;
  changed.connect(*owner, [&](int v) { seen += v; });
  changed.connect([&](int v) { seen += 10 * v; });
  Weak<Control> handle = owner->weak<Control>();
  bool deferred_ran = false;
  h.tree().call_deferred(*owner, [&] { deferred_ran = true; });

  // The owned slot adds 1 and the unowned one 10, giving 11; after the owner is freed, a second
  // emit adds 10 alone, giving 21.
  changed.emit(1);
  EXPECT_EQ(seen, 11);
  owner->queue_free();
  EXPECT_TRUE(handle.alive());  // queued, not yet freed
  h.frame();
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(handle.get(), nullptr);
  changed.emit(1);
  EXPECT_EQ(seen, 21);  // only the unowned connection ran
  EXPECT_EQ(changed.connection_count(), 1u);
  EXPECT_TRUE(deferred_ran);  // deferred calls run before the frees of the frame
}

TEST(NodeTree, DeferredCallOfAFreedOwnerIsDropped) {
  testing::Harness h;
  auto* owner = h.root().add<Control>();
  bool ran = false;
  h.tree().call_deferred(*owner, [&] { ran = true; });
  // remove_child hands back ownership, so reset() destroys the node at once, before the frame that
  // would have run its deferred call.
  h.root().remove_child(owner).reset();
  h.frame();
  EXPECT_FALSE(ran);
}

TEST(NodeTree, DisconnectDuringEmissionStopsLaterSlots) {
  Signal<> s;
  Connection second;
  int calls = 0;
  // The slot captures second by reference because the connection is made only on the next line.
  // Each emit then counts 1; had the second slot run even once, the total would be 3.
  s.connect([&] { s.disconnect(second); ++calls; });
  second = s.connect([&] { ++calls; });
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace kh
