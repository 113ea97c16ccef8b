// Frame time of a full screen at 1080 × 1920: 60 labels, 20 pictures and 10 panels, with warm
// caches, on the software renderer and on an accelerated one when the machine has it. Before
// the benchmarks it times the first frame of a cold start that shows Chinese text. The clan
// home, the screen a player sees most, is timed the same way on the build's own content: its
// first frame (building the screen, its computed glow, outline and bar, and its pictures
// included), then its warm frames.
//
//   build/bench/render/render_bench
// KH_BENCH_SHOT=file.png also writes the screen as the software renderer drew it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

const char* const kTexts[] = {
    "行动安排", "祠堂", "招募族人", "第 12 年", "距下一场决战 8 年", "正式创建家族后将覆盖当前存档。",
    "结束时结算 3 次奖励。每次有 5% 概率获得库中未有的新技能（最多 1 个），其余为随机四维 +1。",
    "主动 · 2 AP", "顾长风", "28岁  青年", "力 12.5", "技 8.0", "体 10.1", "心 6.6", "确认安排",
};

// A soft ink-on-paper picture, different for each seed.
TexturePtr make_picture(int seed, int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto v = static_cast<std::uint8_t>((x * 3 + y * 5 + seed * 37) % 256);
      image.set_pixel(x, y, {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(seed * 20), 255});
    }
  }
  return Texture::create(std::move(image));
}

Font chinese() {
  auto face = system_fonts::find_chinese();
  return face ? Font({*face}, "zh") : Font();
}

// The screen under the engine's root: a canvas of the design size with everything on it.
void build_screen(Engine& engine) {
  auto& canvas = *engine.tree().root().add<Control>();
  canvas.set_rect({0, 0, kWidth, kHeight});
  for (int i = 0; i < 10; ++i) {
    FlatStyle style;
    style.fill = Color::hex("e0d1b9");
    style.border = Color::hex("92816b");
    style.border_width = 4;
    style.corner_radius = 8 + 4 * i;
    auto& panel = *canvas.add<Panel>(style);
    panel.set_rect({40.0 + (i % 2) * 520, 40.0 + (i / 2) * 370, 480, 340});
  }
  const StretchMode modes[] = {StretchMode::Stretch, StretchMode::KeepAspectCentered, StretchMode::KeepAspectCovered};
  for (int i = 0; i < 20; ++i) {
    auto& picture = *canvas.add<Picture>(make_picture(i, 256, 192), modes[i % 3]);
    picture.set_rect({60.0 + (i % 5) * 200, 80.0 + (i / 5) * 440, 160, 160});
  }
  const Font font = chinese();
  for (int i = 0; i < 60; ++i) {
    auto& label = *canvas.add<Label>(kTexts[i % std::size(kTexts)]);
    label.set_font(font);
    label.set_font_size(28 + (i % 4) * 8);
    label.set_color(Color::hex(i % 2 ? "2c241c" : "9e3428"));
    label.set_outline_size(i % 5 == 0 ? 2 : 0);
    label.set_outline_color(label.color());
    label.set_wrap(i % 3 == 0);
    label.set_rect({40.0 + (i % 3) * 340, 40.0 + (i / 3) * 92, 320, 88});
    label.set_centered();
  }
}

std::unique_ptr<Engine> make_engine(bool software) {
  EngineOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.software_renderer = software;
  auto engine = std::make_unique<Engine>(options);
  if (!engine->ok()) return nullptr;
  build_screen(*engine);
  return engine;
}

std::string renderer_name(Engine& engine) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(engine.renderer(), &info);
  return info.name ? info.name : "?";
}

// Draws, presents, and waits for the renderer to finish by reading one pixel back.
void full_frame(Engine& engine) {
  engine.tree().queue_redraw();
  engine.draw();
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(engine.renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void BM_Frame(benchmark::State& state, bool software) {
  auto engine = make_engine(software);
  if (!engine) {
    state.SkipWithError("no window or renderer");
    return;
  }
  const std::string name = renderer_name(*engine);
  if (!software && name == "software") {
    state.SkipWithError("no accelerated renderer here");
    return;
  }
  for (int i = 0; i < 3; ++i) full_frame(*engine);  // warm the caches and the uploads
  for (auto _ : state) full_frame(*engine);
  state.SetLabel(name);
}

BENCHMARK_CAPTURE(BM_Frame, software, true)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Frame, accelerated, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// From nothing to the first presented frame of the screen, fonts and text included.
void time_first_frame() {
  const auto start = std::chrono::steady_clock::now();
  auto engine = make_engine(true);
  if (!engine) return;
  full_frame(*engine);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first frame of a cold start (software): %.1f ms\n", ms);
  if (const char* shot = std::getenv("KH_BENCH_SHOT")) {
    Image image(kWidth, kHeight);
    SDL_RenderReadPixels(engine->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    image.save_png(shot);
  }
}

// A clan in its fourth year with two points left: three places glow, the countdown shows.
Json home_record() {
  const Json founder = {{"person_id", 7}, {"gender", "male"}, {"given_name", "青"}, {"age", 30}, {"action", "可行动"}};
  Json record = SaveManager::make_new_save("顾", "plum", founder, 4, "夏");
  record["world"]["action_points"] = 2;
  return record;
}

// The home in an engine of its own, with a save service holding the record in memory.
struct HomeStage {
  SaveManager save;
  std::unique_ptr<Engine> engine;

  explicit HomeStage(bool software) {
    paths::set_resource_root(KH_RESOURCE_DIR);
    save.current() = home_record();
    services().provide<SaveManager>(&save);
    EngineOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.software_renderer = software;
    engine = std::make_unique<Engine>(options);
    if (!engine->ok()) {
      engine.reset();
      return;
    }
    register_game_screens(engine->tree());
    engine->tree().change_scene(screen_name::kCultivationHome);
    engine->step(false);
  }
  ~HomeStage() { services().clear(); }
};

void BM_HomeFrame(benchmark::State& state) {
  HomeStage stage(true);
  if (!stage.engine) {
    state.SkipWithError("no window or renderer");
    return;
  }
  for (int i = 0; i < 3; ++i) full_frame(*stage.engine);
  for (auto _ : state) full_frame(*stage.engine);
  state.SetLabel(renderer_name(*stage.engine));
}

BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// From an empty tree to the home's first presented frame.
void time_home_first_frame() {
  const auto start = std::chrono::steady_clock::now();
  HomeStage stage(true);
  if (!stage.engine) return;
  full_frame(*stage.engine);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first frame of the clan home, screen built (software): %.1f ms\n", ms);
}

}  // namespace
}  // namespace kh

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_VSYNC", "0", 0);
  // The software renderer draws into the window surface itself, not through a GL texture.
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  // The save service makes its folder in the user data folder: keep that out of the user's.
  char user_data[] = "/tmp/kh-render-bench-XXXXXX";
  if (::mkdtemp(user_data) != nullptr) ::setenv("XDG_DATA_HOME", user_data, 1);
  kh::time_first_frame();
  kh::time_home_first_frame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
