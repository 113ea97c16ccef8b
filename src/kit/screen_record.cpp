#include "kit/screen_record.hpp"

#include <nlohmann/json.hpp>

#include "kit/services.hpp"
#include "rules/save_manager.hpp"

namespace kh {

ScreenRecord::ScreenRecord() : blank_(std::make_unique<Json>(Json::object())) {}

ScreenRecord::~ScreenRecord() = default;

void ScreenRecord::load() {
  if (auto* save = services().get<SaveManager>(); save != nullptr && save->current().empty()) save->load_game();
}

Json& ScreenRecord::get() {
  if (auto* save = services().get<SaveManager>()) return save->current();
  return *blank_;
}

void ScreenRecord::save() {
  if (auto* save = services().get<SaveManager>()) save->save_game();
}

void ScreenRecord::write_held() {
  if (auto* save = services().get<SaveManager>()) save->write_held();
}

}  // namespace kh
