// The desktop program: sets up the engine as the game expects it (design
// area, search paths, frame interval, save store, sound), opens the window
// (or the offscreen surface) and runs the first scene.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/board_scene.h"
#include "app/options.h"
#include "app/sandbox/sandbox_scene.h"
#include "engine/core/director.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/mixer_audio.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"
#include "engine/services/audio.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "glazeberry: %s\n", message.c_str());
  return 1;
}

// The steps of --script: the file of that name, or the text itself.
std::optional<std::vector<eng::platform::ScriptStep>> loadScript(const std::string& arg, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(arg, ec)) {
    std::FILE* f = std::fopen(arg.c_str(), "rb");
    if (!f) {
      error = arg + ": cannot be read";
      return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return eng::platform::parseScript(text, arg, error);
  }
  return eng::platform::parseScript(arg, "--script", error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "glazeberry: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("glazeberry %s\n", GLAZEBERRY_VERSION);
    return 0;
  }
  if (!options->screenshot.empty() && !options->offscreen && options->frames == 0) {
    std::fprintf(stderr, "glazeberry: --screenshot needs --offscreen or --frames N to know when\n");
    return 2;
  }
  std::optional<std::vector<eng::platform::ScriptStep>> steps;
  if (!options->script.empty() && !(steps = loadScript(options->script, error))) return fail(error);

  if (!options->assets.empty()) eng::files::setAssetRoot(options->assets);
  if (!options->saveDir.empty()) eng::files::setWritablePath(options->saveDir);
  eng::files::setSearchPaths({"CrushRes", "effect", "music", "plist", "GameCsd"});
  auto* director = eng::Director::getInstance();
  director->setDesignResolutionSize(480, 853, eng::ResolutionPolicy::ExactFit);
  director->setAnimationInterval(1.0 / 60);
  eng::rng::srand48(options->seed ? *options->seed : static_cast<long>(std::time(nullptr)));

  if (!std::filesystem::is_directory(eng::files::assetRoot()))
    return fail("no assets at " + eng::files::assetRoot() + " (build them, or use --assets DIR)");
  const std::string savePath = eng::files::writablePath() + "settings.db";
  if (!eng::SettingsStore::openShared(savePath, &error)) return fail(error);

  eng::platform::WindowOptions windowOptions;
  windowOptions.offscreen = options->offscreen;
  bool noDisplay = false;
  auto window = eng::platform::Window::open(windowOptions, error, &noDisplay);
  if (!window) {
    eng::SettingsStore::closeShared();
    if (noDisplay)
      return fail("no display found; run it offscreen instead: glazeberry --offscreen --screenshot shot.png");
    return fail(error);
  }
  // Offscreen runs are for pictures: no sound device is needed.
  if (!options->offscreen) {
    if (auto mixer = eng::platform::MixerAudio::open(error))
      eng::setAudio(std::move(mixer));
    else
      eng::log(eng::LogLevel::Warn, "audio", "%s; playing silently", error.c_str());
  }

  eng::Scene* first = options->stage && !options->sandbox ? app::createBoardScene(options->stage, error)
                                                           : app::createSandboxScene();
  if (!first) {
    window.reset();
    eng::SettingsStore::closeShared();
    return fail(error);
  }
  director->runWithScene(first);

  std::optional<eng::platform::ScriptPlayer> script;
  if (steps) script.emplace(std::move(*steps), director->getAnimationInterval());
  eng::platform::LoopOptions loop;
  loop.frames = options->frames ? options->frames : options->offscreen ? 1 : 0;
  loop.realTime = !options->offscreen;
  loop.script = script ? &*script : nullptr;
  bool shotFailed = false;
  if (!options->screenshot.empty())
    loop.onLastFrame = [&] {
      if (!window->renderer().saveScreenshot(options->screenshot, error)) shotFailed = true;
    };
  const long drawn = eng::platform::runFrameLoop(*window, loop);
  if (options->offscreen) {
    const auto& stats = window->renderer().stats();
    std::printf("glazeberry: %ld frames, %d draw calls and %d quads in the last%s%s\n", drawn, stats.drawCalls,
                stats.quads, options->screenshot.empty() ? "" : ", screenshot ",
                options->screenshot.c_str());
  }

  director->reset();
  eng::setAudio(nullptr);
  window.reset();
  eng::SettingsStore::closeShared();
  if (shotFailed) return fail(error);
  return 0;
}
