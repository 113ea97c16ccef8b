#pragma once
// A control that draws a style box over its whole rectangle (a flat one by default).
#include <memory>

#include "engine/control.hpp"
#include "engine/style_box.hpp"

namespace kh {

class Panel : public Control {
 public:
  Panel() = default;
  explicit Panel(const FlatStyle& style) : style_(flat_style(style)) {}
  explicit Panel(std::shared_ptr<const StyleBox> style) : style_(std::move(style)) {}

  const StyleBox* style() const { return style_.get(); }
  void set_style(std::shared_ptr<const StyleBox> style);
  void set_flat_style(const FlatStyle& style) { set_style(flat_style(style)); }

 protected:
  void draw(Painter& painter) override;

 private:
  std::shared_ptr<const StyleBox> style_;
};

}  // namespace kh
