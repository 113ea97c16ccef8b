#pragma once
// The drawing interface every control paints through: a thin layer over SDL_Renderer that
// knows the current transform (control units → window pixels), the inherited modulate and the
// clip. Controls draw in their own units; the painter turns, scales, tints and clips.
//
// Text and pictures stay sharp by rasterising at pixel_scale() (window pixels per control
// unit) and drawing the result into the control-unit rectangle.
//
// GpuTexture holds an SDL texture of one renderer. It may outlive the renderer (caches kept
// across tests): a texture whose renderer is gone is simply dropped.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/image.hpp"
#include "engine/in_place_blend.hpp"

namespace kh {

class GpuTexture {
 public:
  GpuTexture() = default;
  // Uploads straight-alpha RGBA bytes (R, G, B, A in memory order); empty on failure.
  // `smooth` picks linear filtering when drawn at another size, else nearest.
  static GpuTexture from_rgba(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                              int pitch, bool smooth = true);
  // A blending texture whose pixels are written in place (`lock`), each a packed ARGB8888
  // word; empty on failure. Meant to be drawn one to one, so it is not filtered.
  static GpuTexture streaming(SDL_Renderer* renderer, int width, int height);
  // The pixels of `part` of a streaming texture, `pitch` bytes apart from row to row, to be
  // written until `unlock`; null when it cannot be locked.
  std::uint32_t* lock(const PixelRect& part, int& pitch);
  void unlock();
  ~GpuTexture();
  GpuTexture(GpuTexture&& other) noexcept;
  GpuTexture& operator=(GpuTexture&& other) noexcept;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // The SDL texture, or null when empty or its renderer was destroyed.
  SDL_Texture* sdl() const;
  // Whether this texture can be drawn with `renderer`.
  bool usable_with(SDL_Renderer* renderer) const { return sdl() != nullptr && renderer_ == renderer; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return sdl() != nullptr; }

  // Each live renderer is registered, so textures can tell whether theirs still exists.
  static void renderer_created(SDL_Renderer* renderer);
  static void renderer_destroyed(SDL_Renderer* renderer);
  // The pixels held by the renderer for every texture alive, 4 bytes each.
  static std::size_t live_bytes();

 private:
  void reset();
  // Takes `texture`, made by `renderer` in its incarnation `generation`, as this one's.
  void adopt(SDL_Texture* texture, SDL_Renderer* renderer, std::uint64_t generation, int width, int height);
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t generation_ = 0;  // which incarnation of that renderer pointer
  int width_ = 0, height_ = 0;
};

// Margins of a nine-patch, in pixels of the source (or units of the destination).
struct Margins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);

  SDL_Renderer* sdl() const { return renderer_; }

  // State of the control being drawn (set by the tree while it walks).
  const Transform2D& transform() const { return transform_; }
  void set_transform(const Transform2D& t) { transform_ = t; }
  Color modulate() const { return modulate_; }
  void set_modulate(Color c) { modulate_ = c; }
  // Window pixels per control unit.
  double pixel_scale() const { return transform_.scale_factor(); }

  // Painting in control units, tinted by `color` times the modulate.
  void fill_rect(const Rect& rect, Color color);
  // The whole texture (or the `source` part of it, in texture pixels) into `dest`.
  void draw_texture(SDL_Texture* texture, const Rect& dest, Color tint = Color::white(),
                    const std::optional<Rect>& source = std::nullopt);
  void draw_texture(const GpuTexture& texture, const Rect& dest, Color tint = Color::white(),
                    const std::optional<Rect>& source = std::nullopt) {
    draw_texture(texture.sdl(), dest, tint, source);
  }
  // A nine-patch: corners keep their size (`dest_margins`, control units), edges and centre
  // stretch. `source` is the part of the texture to use (the whole texture by default) and
  // `source_margins` its margins in texture pixels. Pieces meet on whole window pixels.
  // With `centre_fill` the centre is that colour instead of the texture's (much cheaper on
  // the software renderer than stretching a few pixels over a large area).
  // `edge_profile`, when given, says the texture's edges do not change along their length:
  // entry k is the colour of the k-th source row (or column) in from the outer side, the same
  // on all four sides. Where an edge maps its rows one to one, its opaque rows are then filled
  // and its transparent rows skipped instead of stretched from the texture.
  void draw_nine_patch(SDL_Texture* texture, const Rect& dest, const Margins& source_margins,
                       const Margins& dest_margins, Color tint = Color::white(),
                       const std::optional<Rect>& source = std::nullopt,
                       const std::optional<Color>& centre_fill = std::nullopt,
                       std::span<const Rgba> edge_profile = {});

  // The output's own pixels, to blend `color` (times the modulate) into in place, when the
  // renderer draws into memory it can hand out: the software renderer drawing into its
  // window. Everything asked for so far is drawn first. Empty otherwise: then draw through
  // the renderer.
  std::optional<InPlaceBlend> blend_in_place(Color color);

  // Clipping: the intersection of every pushed rectangle (control units of the moment).
  void push_clip(const Rect& rect);
  void pop_clip();
  // The current clip in window pixels, if any.
  std::optional<Rect> clip() const;

  // Clears the whole output, unless the first thing drawn after it covers every pixel with
  // opaque ones (a full-window picture): then the clear would be painted over at once.
  void clear(Color color);
  // Ends a frame's drawing: a clear still waiting is done.
  void finish();

 private:
  // Draws a quad of texture coordinates (or a plain colour when texture is null).
  void quad(SDL_Texture* texture, const Rect& dest, const Rect& uv_pixels, int tex_w, int tex_h, Color c);
  void apply_clip();
  // Does the clear asked for, before anything else is drawn; not when `opaque`, the window
  // pixels about to be covered by opaque ones, is the whole output.
  void settle_clear(const SDL_FRect* opaque);
  // Fills a rectangle of window pixels; opaque colours skip blending.
  void fill_pixels(const SDL_FRect& rect, SDL_Color color);
  void fill_pixels(const SDL_Rect& rect, SDL_Color color);
  // One stretched edge of a nine-patch (source `s` into window pixels `d`) drawn row by row
  // across it from `profile`, as the texture would have drawn it with colour mod `tint`.
  void draw_edge_by_profile(SDL_Texture* texture, const SDL_Rect& s, const SDL_Rect& d, bool across_x,
                            bool outer_side_first, std::span<const Rgba> profile, SDL_Color tint);

  SDL_Renderer* renderer_;
  Transform2D transform_;
  Color modulate_ = Color::white();
  std::vector<Rect> clips_;
  std::optional<Color> pending_clear_;
};

}  // namespace kh
