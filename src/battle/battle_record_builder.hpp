#pragma once
// Builds a record key by key: make_record("ok", true, "side", "player", ...). Every skill use
// builds several records, and the initializer-list form of nlohmann::json makes a temporary
// array per key, which shows in the enemy's turn. Keys given in alphabetical order, the order
// in which a record keeps them, go in without a search.
#include <utility>

#include <nlohmann/json.hpp>

namespace kh::battle {

inline void put_fields(nlohmann::json::object_t&) {}

template <class Value, class... Rest>
void put_fields(nlohmann::json::object_t& object, const char* key, Value&& value, Rest&&... rest) {
  object.emplace_hint(object.end(), key, std::forward<Value>(value));
  put_fields(object, std::forward<Rest>(rest)...);
}

template <class... Fields>
nlohmann::json make_record(Fields&&... fields) {
  nlohmann::json record(nlohmann::json::value_t::object);
  put_fields(record.get_ref<nlohmann::json::object_t&>(), std::forward<Fields>(fields)...);
  return record;
}

}  // namespace kh::battle
