/*
 * Draws a portrait as four stacked layers, each painted through a shader whose inputs are held as
 * a material. Setters store a value and re-apply, which passes textures and materials to the
 * layers, but only inside the tree; entering the tree or being resized re-applies too. When the
 * sheet is named by file, the figure is instead loaded while drawing, once its pixel size is
 * known, and kept in figure_, which later re-applications hand to the person layer again.
 */
#include "kit/portrait/portrait_framed.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/painter.hpp"
#include "kit/preview_config.hpp"

namespace kh {

namespace {

template <class Layer>
Layer* add_layer(Control& portrait, const char* name) {
  auto* layer = portrait.add<Layer>();
  layer->set_name(name);
  layer->set_mouse_filter(MouseFilter::Ignore);
  layer->set_fill_parent(true);
  return layer;
}

}  // namespace

template <class Base>
void Shaded<Base>::set_material(std::optional<portrait::Material> material) {
  material_ = std::move(material);
  this->queue_redraw();
}

// With a material, the shader's picture replaces the base drawing entirely; if none comes back,
// nothing is drawn. A colour rectangle has no texture, so its source stays null.
template <class Base>
void Shaded<Base>::draw(Painter& painter) {
  if (!material_) {
    Base::draw(painter);
    return;
  }
  TexturePtr source;
  if constexpr (std::is_base_of_v<Picture, Base>) source = this->texture();
  // Drawn at the window pixels it covers, one to one, and never read back.
  const portrait::PixelSize px = portrait::drawn_size(this->size(), painter.pixel_scale());
  if (TexturePtr picture = portrait::shaded(*material_, source, px.w, px.h))
    painter.draw_texture(picture->drawn_only(painter.sdl()), Rect({0, 0}, this->size()));
}

// The template members are defined in this source file, so each base used elsewhere must be
// instantiated here, or linking fails.
template class Shaded<Picture>;
template class Shaded<ColorRect>;

PortraitFramed::PortraitFramed() : Control("PortraitFramed") {
  set_mouse_filter(MouseFilter::Ignore);
  fill_ = add_layer<ShadedColorRect>(*this, "Fill");
  back_ = add_layer<ShadedPicture>(*this, "FrameBack");
  person_ = add_layer<ShadedPicture>(*this, "Person");
  front_ = add_layer<ShadedPicture>(*this, "FrameFront");
}

void PortraitFramed::on_enter_tree() { reapply(); }
void PortraitFramed::on_resized() { reapply(); }

void PortraitFramed::set_portrait(TexturePtr sheet, std::optional<PixelRect> region) {
  portrait_ = std::move(sheet);
  region_ = region;
  reapply();
}

void PortraitFramed::set_frame(TexturePtr frame) { update(frame_, std::move(frame)); }
void PortraitFramed::set_fill_color(Color c) { update(fill_color_, c); }
void PortraitFramed::set_split_y(double v) { update(split_y_, v); }
void PortraitFramed::set_split_softness(double v) { update(split_softness_, v); }
void PortraitFramed::set_person_scale(double v) { update(person_scale_, v); }
void PortraitFramed::set_person_offset_x(double v) { update(person_offset_.x, v); }
void PortraitFramed::set_person_offset_y(double v) { update(person_offset_.y, v); }
void PortraitFramed::set_age_index(int i) { update(age_index_, i); }

// The file name is cleared first, because reapply() and popout_inputs() prefer the file's figure
// over portrait_ while it is set.
void PortraitFramed::set_portrait_sheet(TexturePtr sheet, int age) {
  sheet_file_.clear();
  figure_ = {};
  set_age_index(age);
  set_portrait(std::move(sheet));
}

// Emptying figure_ makes the next draw() load the new file. The age comes last, so that its
// re-application already sees the new state.
void PortraitFramed::set_portrait_sheet_file(std::string path, int age) {
  sheet_file_ = std::move(path);
  figure_ = {};
  portrait_ = nullptr;
  region_.reset();
  set_age_index(age);
}

// Before the layers draw: the figure's cell at the size the person layer is about to draw it.
void PortraitFramed::draw(Painter& painter) {
  if (sheet_file_.empty()) return;
  const portrait::PixelSize drawn = portrait::drawn_size(size(), painter.pixel_scale());
  const portrait::PixelSize figure = portrait::figure_size(popout_inputs(), drawn.w, drawn.h);
  const Rect cell = atlas_uv_rect();
  // The cached figure serves as long as pixel size and cell are unchanged; a new window scale,
  // person scale or age can change them and cause another load.
  if (figure == figure_.size && cell == figure_.cell) return;
  figure_ = {figure, cell, PreviewConfig::texture_part(sheet_file_, cell, figure.w, figure.h)};
  person_->set_texture(figure_.picture);
}

// The age wins over a region: age_index 1 gives {0.5, 0, 0.5, 0.5} even when a region is set. With
// an index outside 0 to 3, a region starting at x 128 of a sheet 512 wide starts at 0.25.
Rect PortraitFramed::atlas_uv_rect() const {
  if (age_index_ >= 0 && age_index_ < 4)
    return {0.5 * AGE_COLS[age_index_], 0.5 * AGE_ROWS[age_index_], 0.5, 0.5};
  if (portrait_ && region_ && portrait_->width() > 0 && portrait_->height() > 0) {
    const double w = portrait_->width(), h = portrait_->height();
    return {region_->x / w, region_->y / h, region_->w / w, region_->h / h};
  }
  return {0, 0, 1, 1};
}

// Outside the tree this does nothing; the stored values wait for on_enter_tree().
void PortraitFramed::reapply() {
  if (!in_tree()) return;
  set_clip_children(false);
  Control* layers[] = {fill_, back_, person_, front_};  // in drawing order
  for (int i = 0; i < 4; ++i) {
    layers[i]->set_z_index(i);
    layers[i]->set_mouse_filter(MouseFilter::Ignore);
    layers[i]->set_fill_parent(true);
  }

  fill_->set_visible(fill_color_.a > 0.001f);
  if (fill_->visible()) {
    fill_->set_color(fill_color_);
    fill_->set_material(portrait::CircleFillInputs{fill_color_, circle_center_, outer_radius_ * 0.86});
  } else {
    fill_->set_material(std::nullopt);
  }

  for (ShadedPicture* layer : {back_, person_, front_}) layer->set_stretch(StretchMode::Stretch);
  back_->set_texture(frame_);
  front_->set_texture(frame_);
  person_->set_texture(sheet_file_.empty() ? portrait_ : figure_.picture);

  // With the default outer radius of 0.4 the last two inputs are 0.28 and 0.48; the upper bound of
  // 0.52 takes hold from a radius of 0.44.
  portrait::FrameHalfInputs half{circle_center_, split_y_, split_softness_, 0.0, outer_radius_ * 0.7,
                                 std::clamp(outer_radius_ + 0.08, 0.42, 0.52)};
  back_->set_material(half);
  // The back layer already holds its own copy, so changing the struct here affects only the front
  // one.
  half.keep_bottom = 1.0;
  front_->set_material(half);
  person_->set_material(popout_inputs());
}

// Shared by draw() and reapply(), so the figure is sized from the same inputs it is shaded with.
// Using the age's quarter on a loaded figure would cut it a second time.
portrait::PortraitPopoutInputs PortraitFramed::popout_inputs() const {
  // A figure loaded from its file is the cell already.
  const Rect cell = sheet_file_.empty() ? atlas_uv_rect() : Rect(0, 0, 1, 1);
  return {circle_center_, outer_radius_, person_scale_, person_offset_, split_y_, split_softness_, cell};
}

}  // namespace kh
