#pragma once
// Signals: a list of callbacks run by emit(). A connection made with an owner (any object with
// `life_token()`, such as a Node) dies with that owner, so a freed card's handlers never run.
// Connecting or disconnecting during an emission is safe; a callback connected during an
// emission runs from the next one on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kh {

// Alive while its owner lives: owners hold the shared part, others keep weak copies.
using LifeToken = std::shared_ptr<const int>;
using WeakLife = std::weak_ptr<const int>;
inline LifeToken make_life_token() { return std::make_shared<const int>(0); }

// Names one connection, for disconnect().
struct Connection {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;  // connections belong to one signal
  Signal& operator=(const Signal&) = delete;

  // A connection that lasts as long as the signal.
  Connection connect(Callback fn) { return add(std::move(fn), {}, false); }
  // A connection that dies with `owner`.
  template <class Owner>
  Connection connect(const Owner& owner, Callback fn) {
    return add(std::move(fn), WeakLife(owner.life_token()), true);
  }
  void disconnect(Connection c) {
    for (auto& slot : slots_)
      if (slot->id == c.id) slot->connected = false;
    prune();
  }
  void disconnect_all() {
    for (auto& slot : slots_) slot->connected = false;
    slots_.clear();
  }
  // Live connections (owners that died are not counted).
  std::size_t connection_count() const {
    std::size_t n = 0;
    for (const auto& slot : slots_) n += live(*slot) ? 1 : 0;
    return n;
  }

  void emit(Args... args) {
    // A copy, so callbacks may connect, disconnect or even destroy this signal's owner's
    // siblings; the slots themselves are shared so a disconnect mid-emission is seen.
    auto snapshot = slots_;
    ++emitting_;
    for (const auto& slot : snapshot)
      if (live(*slot)) slot->fn(args...);
    --emitting_;
    prune();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Callback fn;
    WeakLife owner;
    bool has_owner;
    bool connected = true;
  };
  static bool live(const Slot& s) { return s.connected && (!s.has_owner || !s.owner.expired()); }

  Connection add(Callback fn, WeakLife owner, bool has_owner) {
    static std::uint64_t next_id = 0;
    auto slot = std::make_shared<Slot>(Slot{++next_id, std::move(fn), std::move(owner), has_owner});
    slots_.push_back(slot);
    return Connection{slot->id};
  }
  void prune() {
    if (emitting_ > 0) return;
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !live(*s); });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  int emitting_ = 0;
};

}  // namespace kh
