#pragma once
// Two fixed teams of five fighters for trying the battle engine without a save record. The
// fighters carry no person_id, surname or gender, so they suit the engine alone.
#include <span>

#include <nlohmann/json_fwd.hpp>

namespace kh {

class BattleSampleData {
 public:
  // Freshly built at every call; each skill id is resolved through the skill catalogue.
  static nlohmann::json players();
  static nlohmann::json enemies();

 private:
  struct Row;
  static nlohmann::json fighter(const Row& row);
  static nlohmann::json team(std::span<const Row> rows);
};

}  // namespace kh
