/*
 * Chooses, at each access, between the save service's record and the screen's own blank one; load
 * and save do nothing without a service.
 */
#include "kit/screen_record.hpp"

#include <nlohmann/json.hpp>

#include "kit/services.hpp"
#include "rules/save_manager.hpp"

namespace kh {

ScreenRecord::ScreenRecord(EmptySave empty) : empty_(empty), blank_(std::make_unique<Json>(Json::object())) {}

ScreenRecord::~ScreenRecord() = default;

void ScreenRecord::load() {
  auto* save = services().get<SaveManager>();
  if (save == nullptr || !save->current().empty()) return;
  if (empty_ == EmptySave::Used || save->has_save()) save->load_game();
}

Json* ScreenRecord::service_record() const {
  auto* save = services().get<SaveManager>();
  if (save == nullptr || (empty_ == EmptySave::Untouched && save->current().empty())) return nullptr;
  return &save->current();
}

// The choice can change between calls: an Untouched screen moves to the shared record once that is
// filled, so a reference kept from earlier may still point at the blank.
Json& ScreenRecord::get() {
  Json* shared = service_record();
  return shared != nullptr ? *shared : *blank_;
}

void ScreenRecord::save() {
  if (service_record() != nullptr) services().get<SaveManager>()->save_game();
}

void ScreenRecord::write_held() {
  if (auto* save = services().get<SaveManager>()) save->write_held();
}

}  // namespace kh
