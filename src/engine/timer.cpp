/*
 * Fires a timer's callback for each due time reached, updating its state before each call.
 */
#include "engine/timer.hpp"

namespace kh {

void Timer::advance_to(double now_ms) {
  while (active() && now_ms >= due_ms_) {
    if (repeat_ && interval_ms_ > 0) {
      due_ms_ += interval_ms_;
    } else {
      stopped_ = true;
    }
    if (fn_) fn_();
  }
}

}  // namespace kh
