#pragma once
// The application-wide services (the save service, the audio service), reached from every
// screen and pop-up. The app creates them before the first screen, provides them here and
// keeps them for the whole run; they live outside the screen. A service that was never
// provided (as in most tests) is null, and callers carry on without it.
//
//   kh::services().provide<SaveManager>(&save);     // in main
//   if (auto* save = kh::services().get<SaveManager>()) save->load_game();
#include <map>
#include <typeindex>

namespace kh {

class Services {
 public:
  template <class T>
  void provide(T* service) {
    if (service == nullptr) {
      by_type_.erase(std::type_index(typeid(T)));
    } else {
      by_type_[std::type_index(typeid(T))] = service;
    }
  }
  template <class T>
  T* get() const {
    auto it = by_type_.find(std::type_index(typeid(T)));
    return it == by_type_.end() ? nullptr : static_cast<T*>(it->second);
  }
  void clear() { by_type_.clear(); }

 private:
  std::map<std::type_index, void*> by_type_;
};

// The one registry of the run.
inline Services& services() {
  static Services registry;
  return registry;
}

}  // namespace kh
