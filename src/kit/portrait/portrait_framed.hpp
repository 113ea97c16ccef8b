#pragma once
// The circular portrait of a person that every list, card and pop-up shows: a figure cut from
// the person's portrait sheet, standing in a ring-shaped frame and rising out of it above a
// split line. Four layers fill the control, take no presses and are clipped to nothing; they
// can be reached by name:
//   "Fill"        a disc of fill_color (hidden while its alpha is 0.001 or less);
//   "FrameBack"   the frame's ring above the split line;
//   "Person"      the figure from the sheet cell of age_index;
//   "FrameFront"  the frame's ring below the split line, over the figure.
// The layers are drawn by the pixel shaders of portrait_shaders.hpp at the size they are shown.
//
// Radii and positions are fractions of the control's size. Every setter re-applies the layers
// at once while the portrait is in the tree, except outer_radius and circle_center, which take
// effect at the next re-application (nothing in the game changes them). Properties set before
// the portrait enters the tree are used when it does.
#include <array>
#include <optional>
#include <string>

#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "kit/portrait/portrait_shaders.hpp"

namespace kh {

// A layer drawn through one of the portrait's shaders (none: drawn as its base draws it): a
// picture, whose texture is the shader's source, or a colour rectangle.
template <class Base>
class Shaded : public Base {
 public:
  const std::optional<portrait::Material>& material() const { return material_; }
  void set_material(std::optional<portrait::Material> material);

 protected:
  void draw(Painter& painter) override;

 private:
  std::optional<portrait::Material> material_;
};
using ShadedPicture = Shaded<Picture>;
using ShadedColorRect = Shaded<ColorRect>;

class PortraitFramed : public Control {
 public:
  // The sheet cell of each age_index: 0 top left (young), 1 top right, 2 bottom left, 3 bottom right.
  static constexpr std::array<int, 4> AGE_COLS = {0, 1, 0, 1};
  static constexpr std::array<int, 4> AGE_ROWS = {0, 0, 1, 1};

  PortraitFramed();

  // A whole sheet, or a region of one.
  const TexturePtr& portrait() const { return portrait_; }
  const std::optional<PixelRect>& portrait_region() const { return region_; }
  void set_portrait(TexturePtr sheet, std::optional<PixelRect> region = std::nullopt);
  const TexturePtr& frame() const { return frame_; }
  void set_frame(TexturePtr frame);
  double outer_radius() const { return outer_radius_; }
  void set_outer_radius(double r) { outer_radius_ = r; }
  Vec2 circle_center() const { return circle_center_; }
  void set_circle_center(Vec2 c) { circle_center_ = c; }
  Color fill_color() const { return fill_color_; }
  void set_fill_color(Color c);
  double split_y() const { return split_y_; }
  void set_split_y(double v);
  double split_softness() const { return split_softness_; }
  void set_split_softness(double v);
  double person_scale() const { return person_scale_; }
  void set_person_scale(double v);
  double person_offset_x() const { return person_offset_.x; }
  void set_person_offset_x(double v);
  double person_offset_y() const { return person_offset_.y; }
  void set_person_offset_y(double v);
  int age_index() const { return age_index_; }
  void set_age_index(int i);

  // Sets age_index, then the sheet, and re-applies.
  void set_portrait_sheet(TexturePtr sheet, int age = 0);
  // The same for the sheet in the resource folder at `path`, of which only the age's cell is
  // loaded, at the size the figure is drawn: a list of portraits holds figures, not sheets.
  // portrait() is then empty.
  void set_portrait_sheet_file(std::string path, int age = 0);
  const std::string& portrait_file() const { return sheet_file_; }

  // The sheet cell shown, in fractions of the sheet: the age's quarter for age_index 0 to 3;
  // otherwise the region of the sheet when the portrait is one, else the whole picture.
  Rect atlas_uv_rect() const;

  ShadedColorRect* fill_layer() const { return fill_; }
  ShadedPicture* frame_back_layer() const { return back_; }
  ShadedPicture* person_layer() const { return person_; }
  ShadedPicture* frame_front_layer() const { return front_; }

 protected:
  void on_enter_tree() override;
  void on_resized() override;
  void draw(Painter& painter) override;

 private:
  void reapply();
  portrait::PortraitPopoutInputs popout_inputs() const;
  template <class T>
  void update(T& field, T value) {
    field = std::move(value);
    reapply();
  }

  TexturePtr portrait_, frame_;
  std::optional<PixelRect> region_;
  std::string sheet_file_;
  struct Figure {
    portrait::PixelSize size;
    Rect cell;
    TexturePtr picture;  // nullptr when the file cannot be loaded (not tried again)
  } figure_;
  double outer_radius_ = 0.4;
  Vec2 circle_center_{0.5, 0.5};
  Color fill_color_ = Color::rgb(0xeee4d2);
  double split_y_ = 0.5;
  double split_softness_ = 0.02;
  double person_scale_ = 0.9;
  Vec2 person_offset_;
  int age_index_ = 0;

  ShadedColorRect* fill_ = nullptr;
  ShadedPicture* back_ = nullptr;
  ShadedPicture* person_ = nullptr;
  ShadedPicture* front_ = nullptr;
};

}  // namespace kh
