// The desktop program: the command line, the save, the window (or the
// offscreen surface), the desktop's stand-in for the phone's activity, and
// the game started through its application object. The page's program is
// the same (app/web), its save kept in the page's storage, and its frame
// loop never returns: the browser runs the frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/board_scene.h"
#include "app/desktop_activity.h"
#include "app/options.h"
#include "app/sandbox/sandbox_scene.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/mixer_audio.h"
#include "engine/platform/scene_class.h"
#include "engine/platform/script.h"
#include "engine/platform/window.h"
#include "engine/services/audio.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_logo_scene.h"
#include "game/map/kl_map_scene.h"
#include "game/play/kl_game_scene.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/browser_save.h"
#endif

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "glazeberry: %s\n", message.c_str());
  return 1;
}

// The steps of --script: a file of that name, else the text itself. A word
// that is neither a file nor a script is taken for a missing file.
std::optional<std::vector<eng::platform::ScriptStep>> loadScript(const std::string& arg, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(arg, ec)) return eng::platform::loadScriptFile(arg, error);
  auto steps = eng::platform::parseScript(arg, "--script", error);
  if (!steps && arg.find_first_of(" ;\n") == std::string::npos) error = arg + ": no such script file";
  return steps;
}

// How the user started us, for hints: scripts/play says so through the environment.
std::string commandName(const char* argv0) {
  const char* wrapper = std::getenv("GLAZEBERRY_COMMAND");
  return wrapper && *wrapper ? wrapper : argv0;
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
  eng::log(eng::LogLevel::Debug, "main", "glazeberry %s starting", GLAZEBERRY_VERSION);
  std::optional<std::vector<eng::platform::ScriptStep>> steps;
  if (!options->script.empty() && !(steps = loadScript(options->script, error))) return fail(error);

  if (!options->assets.empty()) eng::files::setAssetRoot(options->assets);
  if (!options->saveDir.empty()) eng::files::setWritablePath(options->saveDir);
  eng::rng::setFixedSeed(options->seed);
  KLAppDelegate app;
  KLAppDelegate::setUpEngine();

  if (!std::filesystem::is_directory(eng::files::assetRoot()))
    return fail("no assets at " + eng::files::assetRoot() + " (build them, or use --assets DIR)");
  const std::string savePath = eng::files::writablePath() + "settings.db";
#ifdef __EMSCRIPTEN__
  if (!eng::browser::keepStoreInPage(savePath, &error)) return fail(error);
#endif
  if (!eng::SettingsStore::openShared(savePath, &error)) return fail(error);

  std::unique_ptr<eng::platform::Window> window;
  if (!options->headless) {
    eng::platform::WindowOptions windowOptions;
    windowOptions.offscreen = options->offscreen;
    bool noDisplay = false;
    window = eng::platform::Window::open(windowOptions, error, &noDisplay);
    if (!window) {
      eng::SettingsStore::closeShared();
      if (noDisplay)
        return fail("no display found; run it offscreen instead: " + commandName(argv[0]) +
                    " --offscreen --screenshot shot.png");
      return fail(error);
    }
  }
  // Offscreen and headless runs are for pictures and saves: no sound device is needed.
  if (window && !options->offscreen) {
    if (auto mixer = eng::platform::MixerAudio::open(error))
      eng::setAudio(std::move(mixer));
    else
      eng::log(eng::LogLevel::Warn, "audio", "%s; playing silently", error.c_str());
  }
  app::installDesktopActivity();

  auto* director = eng::Director::getInstance();
  if (options->sandbox) {
    director->runWithScene(app::createSandboxScene());
  } else if (options->stage && !options->boardOnly) {
    // The launch as usual (the logo prepares the save, the switches, the atlases and the
    // audio), then the stage in place of the logo, with the switches its tap would copy.
    app.applicationDidFinishLaunching();
    KLMapScene::isPlayMusic = KLBaseDataCenter::getMusicSwitch();
    KLMapScene::isPlaySound = KLBaseDataCenter::getSoundSwitch();
    KLBaseDataCenter::StageNum = static_cast<int>(options->stage);
    director->replaceScene(KLGameScene::createScene());
  } else if (options->stage) {
    eng::Scene* board = app::createBoardScene(options->stage, error);
    if (!board) {
      window.reset();
      eng::SettingsStore::closeShared();
      return fail(error);
    }
    director->runWithScene(board);
  } else {
    app.applicationDidFinishLaunching();
    // The designers' entry: the logo prepares the process, the editor shows.
    if (options->editor) KLLogoScene::openEditor();
  }

  std::optional<eng::platform::ScriptPlayer> script;
  if (steps) {
    std::error_code ec;
    const bool fromFile = std::filesystem::exists(options->script, ec);
    script.emplace(std::move(*steps), director->getAnimationInterval(), fromFile ? options->script : "--script");
  }
  eng::platform::LoopOptions loop;
  loop.frames = options->frames ? options->frames : options->offscreen || options->headless ? 1 : 0;
  loop.realTime = !options->offscreen;
  loop.script = script ? &*script : nullptr;
  bool shotFailed = false;
  if (!options->screenshot.empty())
    loop.onLastFrame = [&] {
      if (!window->renderer().saveScreenshot(options->screenshot, error)) shotFailed = true;
    };
  const long drawn = window ? eng::platform::runFrameLoop(*window, loop) : eng::platform::runHeadlessLoop(loop);
  if (options->headless)
    std::printf("glazeberry: %ld frames, headless, scene %s\n", drawn,
                eng::platform::shownSceneClass(director->getRunningScene()).c_str());
  if (options->offscreen) {
    const auto& stats = window->renderer().stats();
    std::printf("glazeberry: %ld frames, %d draw calls and %d quads in the last, scene %s%s%s\n", drawn,
                stats.drawCalls, stats.quads, eng::platform::shownSceneClass(director->getRunningScene()).c_str(),
                options->screenshot.empty() || shotFailed ? "" : ", screenshot ",
                options->screenshot.empty() || shotFailed ? "" : options->screenshot.c_str());
  }

  director->reset();
  eng::setAudio(nullptr);
  window.reset();
  eng::SettingsStore::closeShared();
  if (script && script->failed()) return fail(script->error());
  if (shotFailed) return fail(error);
  return 0;
}
