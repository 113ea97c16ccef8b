/*
 * Turns drawing requests in control units into SDL calls on window pixels, and manages the
 * textures they use. Colours are multiplied by the modulate first, then the transform decides the
 * route: axis-aligned shapes become rectangle fills and copies, turned ones become two triangles.
 * A requested clear is held back until the first real draw, so whatever draws must call
 * `settle_clear` before its SDL draw call. Textures carry the generation number of their renderer,
 * checked against a shared registry whenever the SDL texture is asked for, so a renderer must be
 * registered before textures are made for it.
 */
#include "engine/painter.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <utility>

namespace kh {

namespace {

// Maps each registered renderer to its generation. The address alone is not enough, since a new
// renderer may be allocated where a destroyed one was.
std::map<SDL_Renderer*, std::uint64_t>& live_renderers() {
  static std::map<SDL_Renderer*, std::uint64_t> renderers;
  return renderers;
}
// Raised before use, so the first renderer gets 1 and the 0 of an empty texture matches none.
std::uint64_t next_generation = 0;
// Raised in `adopt` and lowered in `reset`. Moving a texture leaves it alone, because the pixels
// only change owner.
std::size_t live_texture_bytes = 0;

SDL_Color to_sdl(Color c) { return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)}; }

SDL_Rect pixel_rect(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

// Marks the textures whose every pixel is opaque (their SDL user data points here).
char opaque_marker;

// Rows are stepped by `pitch`, which may be larger than 4 * width; alpha is the fourth byte of
// each pixel. The scan stops at the first pixel that is not opaque.
bool every_pixel_opaque(int width, int height, const std::uint8_t* rgba, int pitch) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      if (row[4 * x + 3] != 255) return false;
  }
  return true;
}

// The 32-bit format of the window surface the software renderer draws into; ARGB8888 for
// other renderers (whose window surface must not be asked for) and other surfaces.
Uint32 drawn_into_format(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    return SDL_PIXELFORMAT_ARGB8888;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  // The caller converts into a buffer of exactly 4 bytes per pixel, so only a 4-byte format may be
  // returned.
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(surface->format->format))
    return SDL_PIXELFORMAT_ARGB8888;
  return surface->format->format;
}

// An opaque picture drawn at full alpha is copied rather than blended: the same pixels, and on
// the software renderer a plain copy is several times cheaper than a blend (a stretched blend
// even goes through a picture-sized scratch copy).
// Returns whether it is copied.
bool blend_for(SDL_Texture* texture, std::uint8_t alpha) {
  // Both conditions matter: an opaque picture faded to alpha 128 must still blend, and an unmarked
  // texture may hold transparent pixels that a copy would write over the background.
  const bool copy = alpha == 255 && SDL_GetTextureUserData(texture) == &opaque_marker;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return copy;
}

}  // namespace

// ---- GpuTexture ----

void GpuTexture::renderer_created(SDL_Renderer* renderer) { live_renderers()[renderer] = ++next_generation; }
// From here on `sdl()` gives null for this renderer's textures. SDL frees them together with the
// renderer, so they must not be destroyed a second time.
void GpuTexture::renderer_destroyed(SDL_Renderer* renderer) { live_renderers().erase(renderer); }

GpuTexture GpuTexture::from_rgba(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                                 int pitch, bool smooth) {
  GpuTexture out;
  auto live = live_renderers().find(renderer);
  // An unregistered renderer is refused along with bad sizes, because the texture would have no
  // generation to be checked against.
  if (renderer == nullptr || live == live_renderers().end() || width <= 0 || height <= 0) return out;
  // Stored as ARGB8888, the order of the window surfaces: blending then takes SDL's fast path
  // instead of swapping channels for every pixel of every frame. An opaque picture is stored
  // in the very format the software renderer draws into, so copying it is a plain copy.
  const bool opaque = every_pixel_opaque(width, height, rgba, pitch);
  const Uint32 format = opaque ? drawn_into_format(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
  SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
  if (tex == nullptr) return out;
  // The cast makes the whole product `std::size_t`, so large pictures do not overflow `int`.
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) * height * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, converted.data(), width * 4);
  SDL_UpdateTexture(tex, nullptr, converted.data(), width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The mark is the address itself; the value of `opaque_marker` is never read. `blend_for` looks
  // for it at draw time.
  if (opaque) SDL_SetTextureUserData(tex, &opaque_marker);
  SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  out.adopt(tex, renderer, live->second, width, height);
  return out;
}

// Overwrites the members without releasing anything, so call it only on an empty object, as both
// factories do.
void GpuTexture::adopt(SDL_Texture* texture, SDL_Renderer* renderer, std::uint64_t generation, int width, int height) {
  texture_ = texture;
  renderer_ = renderer;
  generation_ = generation;
  width_ = width;
  height_ = height;
  live_texture_bytes += static_cast<std::size_t>(width) * height * 4;
}

GpuTexture GpuTexture::streaming(SDL_Renderer* renderer, int width, int height) {
  GpuTexture out;
  auto live = live_renderers().find(renderer);
  if (renderer == nullptr || live == live_renderers().end() || width <= 0 || height <= 0) return out;
  // Locking needs streaming access. This texture never gets the opaque mark, since its pixels can
  // change later, so `blend_for` keeps blending it.
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (tex == nullptr) return out;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  out.adopt(tex, renderer, live->second, width, height);
  return out;
}

// `pitch` is meaningful only when the result is not null. SDL does not promise that the locked
// memory holds the earlier pixels, so write every pixel of `part` before `unlock`.
std::uint32_t* GpuTexture::lock(const PixelRect& part, int& pitch) {
  SDL_Texture* tex = sdl();
  const SDL_Rect rect{part.x, part.y, part.w, part.h};
  void* pixels = nullptr;
  if (tex == nullptr || part.empty() || SDL_LockTexture(tex, &rect, &pixels, &pitch) != 0) return nullptr;
  return static_cast<std::uint32_t*>(pixels);
}

void GpuTexture::unlock() {
  if (SDL_Texture* tex = sdl()) SDL_UnlockTexture(tex);
}

SDL_Texture* GpuTexture::sdl() const {
  if (texture_ == nullptr) return nullptr;
  auto live = live_renderers().find(renderer_);
  // If a renderer registered as 1 is destroyed and another at the same address becomes 2, a
  // texture of generation 1 finds the address but not its number and gives null.
  return live != live_renderers().end() && live->second == generation_ ? texture_ : nullptr;
}

std::size_t GpuTexture::live_bytes() { return live_texture_bytes; }

void GpuTexture::reset() {
  // The bytes are taken off even when the renderer is already gone, since they were counted in
  // `adopt`. This and the `sdl()` call below need the members that are cleared afterwards.
  if (texture_ != nullptr) live_texture_bytes -= static_cast<std::size_t>(width_) * height_ * 4;
  if (SDL_Texture* tex = sdl()) SDL_DestroyTexture(tex);
  texture_ = nullptr;
  renderer_ = nullptr;
  width_ = height_ = 0;
}

GpuTexture::~GpuTexture() { reset(); }

// The default member values make this object empty first, so the `reset` inside the assignment has
// nothing to release.
GpuTexture::GpuTexture(GpuTexture&& other) noexcept { *this = std::move(other); }

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
  if (this != &other) {
    reset();
    // Emptying the source leaves one owner: its destructor then neither destroys the texture nor
    // lowers the byte count.
    texture_ = std::exchange(other.texture_, nullptr);
    renderer_ = std::exchange(other.renderer_, nullptr);
    generation_ = other.generation_;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

// ---- Painter ----

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

// Only remembers the colour. A second call before anything is drawn replaces the first.
void Painter::clear(Color color) { pending_clear_ = color; }

void Painter::finish() { settle_clear(nullptr); }

void Painter::settle_clear(const SDL_FRect* opaque) {
  if (!pending_clear_) return;
  const Color color = *pending_clear_;
  // Forgotten before the coverage test, so a skipped clear is not carried out by a later draw.
  pending_clear_.reset();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // On an 800 by 600 output, an opaque rectangle from 0, 0 to 800, 600 skips the clear; one
  // starting at 0.5 does not. With any clip pushed the clear is done, as the clip could cut the
  // rectangle down.
  if (opaque != nullptr && clips_.empty() && opaque->x <= 0 && opaque->y <= 0 && opaque->x + opaque->w >= w &&
      opaque->y + opaque->h >= h)
    return;  // every pixel is about to be covered
  SDL_Color c = to_sdl(color);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // This changes the renderer's draw colour, so callers that need their own colour set it after
  // settling.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  apply_clip();
}

void Painter::fill_rect(const Rect& rect, Color color) { quad(nullptr, rect, {}, 0, 0, color * modulate_); }

void Painter::draw_texture(SDL_Texture* texture, const Rect& dest, Color tint, const std::optional<Rect>& source) {
  if (texture == nullptr) return;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  quad(texture, dest, source.value_or(Rect(0, 0, w, h)), w, h, tint * modulate_);
}

// `c` must already include the modulate, because it is not applied again here. A null texture
// means a plain fill, and then `uv` and the texture size are ignored.
void Painter::quad(SDL_Texture* texture, const Rect& dest, const Rect& uv, int tex_w, int tex_h, Color c) {
  if (c.a <= 0 || dest.empty()) return;
  if (!clips_.empty() && clips_.back().empty()) return;
  SDL_Color sc = to_sdl(c);
  if (transform_.axis_aligned()) {
    Rect win = transform_.bounds_of(dest);
    SDL_FRect out{static_cast<float>(win.x), static_cast<float>(win.y), static_cast<float>(win.w),
                  static_cast<float>(win.h)};
    if (texture == nullptr) {
      fill_pixels(out, sc);
      return;
    }
    SDL_Rect src{static_cast<int>(std::lround(uv.x)), static_cast<int>(std::lround(uv.y)),
                 static_cast<int>(std::lround(uv.w)), static_cast<int>(std::lround(uv.h))};
    // Colour and alpha mods stay on the texture between draws, so they are set anew for each one.
    SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(texture, sc.a);
    const bool copied = blend_for(texture, sc.a);
    // Only a copied picture is known to replace every pixel of `out`; a blended one needs the
    // cleared background beneath it.
    settle_clear(copied ? &out : nullptr);
    SDL_RenderCopyF(renderer_, texture, &src, &out);
    return;
  }
  // Turned: two triangles.
  Vec2 corners[4] = {{dest.x, dest.y}, {dest.right(), dest.y}, {dest.right(), dest.bottom()}, {dest.x, dest.bottom()}};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture != nullptr && tex_w > 0 && tex_h > 0) {
    // Geometry takes texture coordinates as fractions: a source from 16 to 48 in a texture 64 wide
    // becomes 0.25 to 0.75.
    u0 = static_cast<float>(uv.x / tex_w);
    v0 = static_cast<float>(uv.y / tex_h);
    u1 = static_cast<float>(uv.right() / tex_w);
    v1 = static_cast<float>(uv.bottom() / tex_h);
  }
  SDL_FPoint tex_coords[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = transform_.apply(corners[i]);
    vertices[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, sc, tex_coords[i]};
  }
  // The triangles share the diagonal from the first corner to the third, and together cover the
  // quad.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (texture != nullptr) {
    // The tint travels in the vertex colours here, so mods left from an earlier draw are reset;
    // otherwise both would apply.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the triangles' edges blend
  }
  settle_clear(nullptr);
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void Painter::fill_pixels(const SDL_FRect& rect, SDL_Color c) {
  // Settling comes first because it may change the draw colour set below.
  settle_clear(c.a == 255 ? &rect : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::fill_pixels(const SDL_Rect& rect, SDL_Color c) {
  fill_pixels(SDL_FRect{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                        static_cast<float>(rect.h)},
              c);
}

void Painter::draw_nine_patch(SDL_Texture* texture, const Rect& dest, const Margins& sm_in, const Margins& dm_in,
                              Color tint, const std::optional<Rect>& source,
                              const std::optional<Color>& centre_fill, std::span<const Rgba> edge_profile) {
  if (texture == nullptr || dest.empty()) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  Rect src = source.value_or(Rect(0, 0, tw, th));
  // Margins that leave no middle in the picture (a frame shrunk to a few pixels keeps the
  // margin of its full size) are held so that at least one pixel stays between them, and the
  // destination margin of a held side shrinks with it. Then margins larger than the
  // destination shrink in proportion, so the corners still meet.
  const double most_w = std::max(0.0, std::floor((src.w - 1) / 2)), most_h = std::max(0.0, std::floor((src.h - 1) / 2));
  Margins sm, dm;
  // For a source 5 wide `most` is 2. A margin of 8 drawn at 16 is then held to 2 and drawn at 16 *
  // 2 / 8 = 4. Two held sides of 2 leave one pixel between them. The division runs only when
  // `source` exceeds `most`, so it is never by zero.
  const auto hold = [](double source, double dest, double most, double& held_source, double& held_dest) {
    held_source = std::clamp(source, 0.0, most);
    held_dest = std::max(0.0, source > most ? dest * (held_source / source) : dest);
  };
  hold(sm_in.left, dm_in.left, most_w, sm.left, dm.left);
  hold(sm_in.right, dm_in.right, most_w, sm.right, dm.right);
  hold(sm_in.top, dm_in.top, most_h, sm.top, dm.top);
  hold(sm_in.bottom, dm_in.bottom, most_h, sm.bottom, dm.bottom);
  // `sum` is fixed before either side changes, so both shrink by the same factor: 30 and 10 in a
  // width of 20 become 15 and 5.
  if (double sum = dm.left + dm.right; sum > dest.w && sum > 0) {
    dm.left *= dest.w / sum;
    dm.right *= dest.w / sum;
  }
  if (double sum = dm.top + dm.bottom; sum > dest.h && sum > 0) {
    dm.top *= dest.h / sum;
    dm.bottom *= dest.h / sum;
  }
  // Four lines per axis bound three columns and three rows; piece (i, j) lies between lines i and
  // i + 1 across, j and j + 1 down. Source and destination share this numbering.
  const double sx[4] = {src.x, src.x + sm.left, src.right() - sm.right, src.right()};
  const double sy[4] = {src.y, src.y + sm.top, src.bottom() - sm.bottom, src.bottom()};
  const double dx[4] = {dest.x, dest.x + dm.left, dest.right() - dm.right, dest.right()};
  const double dy[4] = {dest.y, dest.y + dm.top, dest.bottom() - dm.bottom, dest.bottom()};
  Color c = tint * modulate_;
  if (c.a <= 0 || (!clips_.empty() && clips_.back().empty())) return;
  auto is_filled_centre = [&](int i, int j) { return i == 1 && j == 1 && centre_fill.has_value(); };
  if (!transform_.axis_aligned()) {
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        Rect cell{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        // Tested before the source size, since a filled centre takes nothing from the texture.
        if (is_filled_centre(i, j)) {
          quad(nullptr, cell, {}, 0, 0, *centre_fill * c);
        } else if (sx[i + 1] > sx[i] && sy[j + 1] > sy[j]) {
          quad(texture, cell, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, tw, th, c);
        }
      }
    return;
  }
  // Snap the grid lines to whole window pixels so neighbouring pieces never leave a seam.
  int px[4], py[4];
  // Each call handles one vertical and one horizontal line together, which relies on the transform
  // being axis-aligned. Neighbours use the same rounded line: edges at 10.4 and 20.6 become 10 and
  // 21 for the pieces on either side.
  for (int k = 0; k < 4; ++k) {
    Vec2 p = transform_.apply({dx[k], dy[k]});
    px[k] = static_cast<int>(std::lround(p.x));
    py[k] = static_cast<int>(std::lround(p.y));
  }
  SDL_Color sc = to_sdl(c);
  SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(texture, sc.a);
  // The mods and blend mode hold for the whole loop, because the plain fills in between change
  // only renderer state.
  blend_for(texture, sc.a);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect s = pixel_rect(static_cast<int>(std::lround(sx[i])), static_cast<int>(std::lround(sy[j])),
                              static_cast<int>(std::lround(sx[i + 1])), static_cast<int>(std::lround(sy[j + 1])));
      SDL_Rect d = pixel_rect(std::min(px[i], px[i + 1]), std::min(py[j], py[j + 1]),
                              std::max(px[i], px[i + 1]), std::max(py[j], py[j + 1]));
      // Rounding can leave a thin piece without any window pixel.
      if (d.w <= 0 || d.h <= 0) continue;
      if (is_filled_centre(i, j)) {
        if (Color fc = *centre_fill * c; fc.a > 0) fill_pixels(d, to_sdl(fc));
        continue;
      }
      if (s.w <= 0 || s.h <= 0) continue;
      const bool edge = (i == 1) != (j == 1);
      const bool across_x = i != 1;  // the left and right edges change across x
      const int thickness = across_x ? s.w : s.h;
      // The profile applies only when source and window thickness match, so each profile entry
      // stands for one row of pixels, and when it has an entry for every row. Corners and other
      // edges are copied from the texture.
      if (edge && thickness == (across_x ? d.w : d.h) && static_cast<std::size_t>(thickness) <= edge_profile.size()) {
        draw_edge_by_profile(texture, s, d, across_x, i == 0 || j == 0, edge_profile, sc);
      } else {
        settle_clear(nullptr);
        SDL_RenderCopy(renderer_, texture, &s, &d);
      }
    }
}

void Painter::draw_edge_by_profile(SDL_Texture* texture, const SDL_Rect& s, const SDL_Rect& d, bool across_x,
                                   bool outer_side_first, std::span<const Rgba> profile, SDL_Color tint) {
  const int n = across_x ? s.w : s.h;
  // The profile counts from the outer side, but pixels are walked left to right or top to bottom.
  // On a right edge 4 thick, k = 0 therefore reads entry 3 and k = 3 reads entry 0.
  const auto colour_at = [&](int k) { return profile[static_cast<std::size_t>(outer_side_first ? k : n - 1 - k)]; };
  // Colour mod as the renderer applies it to a texel.
  const auto mod = [](std::uint8_t v, std::uint8_t m) { return static_cast<std::uint8_t>(v * m / 255); };
  // Equal neighbouring colours are drawn as one run: A, A, B gives a run of 2 and a run of 1.
  // `end` starts beyond `start`, so each turn advances.
  for (int start = 0, end = 0; start < n; start = end) {
    const Rgba c = colour_at(start);
    for (end = start + 1; end < n && colour_at(end) == c;) ++end;
    SDL_Rect run_s = s, run_d = d;
    if (across_x) {
      run_s.x += start, run_d.x += start;
      run_s.w = run_d.w = end - start;
    } else {
      run_s.y += start, run_d.y += start;
      run_s.h = run_d.h = end - start;
    }
    if (c.a == 255 && tint.a == 255) {
      // A fill bypasses the texture's colour mod, so the tint is multiplied in here: 200 with tint
      // 128 gives 25600 / 255, cut to 100.
      fill_pixels(run_d, {mod(c.r, tint.r), mod(c.g, tint.g), mod(c.b, tint.b), 255});
    } else if (c.a > 0) {
      // Partly transparent runs, or any visible run under a faded tint, come from the texture,
      // whose mods the caller has already set.
      settle_clear(nullptr);
      SDL_RenderCopy(renderer_, texture, &run_s, &run_d);
    }
  }
}

void Painter::push_clip(const Rect& rect) {
  Rect win = transform_.bounds_of(rect);
  // Stored in window pixels under the transform of this moment, so a later `set_transform` does
  // not move it. Intersecting with the previous top means the last entry alone describes the whole
  // clip.
  clips_.push_back(clips_.empty() ? win : clips_.back().intersected(win));
  apply_clip();
}

void Painter::pop_clip() {
  if (!clips_.empty()) clips_.pop_back();
  apply_clip();
}

std::optional<InPlaceBlend> Painter::blend_in_place(Color color) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 ||
      SDL_GetRenderTarget(renderer_) != nullptr)
    return std::nullopt;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  // The caller writes straight to memory, so the surface must need no locking, use 4-byte pixels
  // and keep its colour channels within the low 24 bits.
  if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
      (surface->format->Rmask | surface->format->Gmask | surface->format->Bmask) != 0xffffff)
    return std::nullopt;
  settle_clear(nullptr);
  // SDL may batch draw calls. Without the flush, queued drawing could land on top of the pixels
  // blended in place.
  SDL_RenderFlush(renderer_);
  PixelRect bounds{0, 0, surface->w, surface->h};
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    const int l = static_cast<int>(std::floor(c.x)), t = static_cast<int>(std::floor(c.y));
    // Rounded outwards like `apply_clip`, so both ways of drawing stop at the same pixels.
    bounds = bounds.intersected({l, t, static_cast<int>(std::ceil(c.right())) - l, static_cast<int>(std::ceil(c.bottom())) - t});
  }
  const SDL_Color c = to_sdl(color * modulate_);
  // The colour is packed in the surface's own channel order, with its alpha passed separately. The
  // result points into the window surface, so it must not be kept after the surface is replaced,
  // as when the window is resized.
  return InPlaceBlend(static_cast<std::uint8_t*>(surface->pixels), surface->pitch, bounds,
                      SDL_MapRGB(surface->format, c.r, c.g, c.b), c.a);
}

std::optional<Rect> Painter::clip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void Painter::apply_clip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Rounding outwards keeps partly covered pixels: 10.3 to 20.2 becomes 10 to 21.
  int l = static_cast<int>(std::floor(c.x)), t = static_cast<int>(std::floor(c.y));
  int r = static_cast<int>(std::ceil(c.right())), b = static_cast<int>(std::ceil(c.bottom()));
  SDL_Rect rect = pixel_rect(l, t, std::max(l, r), std::max(t, b));
  // An empty clip is not handed to SDL, whose previous clip stays. `quad` and `draw_nine_patch`
  // instead return early when the top clip is empty, and a new drawing method must do the same.
  if (rect.w > 0 && rect.h > 0) SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace kh
