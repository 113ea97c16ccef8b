#pragma once
// A control that draws a style box over its whole rectangle (a flat one by default). It is
// decoration: it takes no presses unless its mouse filter is set.
#include <memory>

#include "engine/control.hpp"
#include "engine/style_box.hpp"

namespace kh {

class Panel : public Control {
 public:
  Panel() { set_mouse_filter(MouseFilter::Ignore); }
  explicit Panel(const FlatStyle& style) : Panel() { style_ = flat_style(style); }
  explicit Panel(std::shared_ptr<const StyleBox> style) : Panel() { style_ = std::move(style); }

  const StyleBox* style() const { return style_.get(); }
  void set_style(std::shared_ptr<const StyleBox> style);
  void set_flat_style(const FlatStyle& style) { set_style(flat_style(style)); }

 protected:
  void draw(Painter& painter) override;

 private:
  std::shared_ptr<const StyleBox> style_;
};

}  // namespace kh
