#include "tests/board/board_fixture.h"

#include <memory>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/play/kl_play_music.h"

namespace {

int kindOf(char c) { return c == 'E' ? static_cast<int>(CellKind::EmptyStart) : c - '0'; }

// Rows top first in the text, bottom first in the matrix.
std::vector<int> matrix(const std::vector<std::string>& rows, int width, int height, int fallback,
                        int (*value)(char)) {
  std::vector<int> out(width * height, fallback);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < width; ++c) out[(height - 1 - r) * width + c] = value(rows[r][c]);
  return out;
}

// The frame and picture caches keep what they loaded; empty them so that the live count
// measures the scene alone.
void dropCaches() {
  eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
  eng::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace

void BoardTest::SetUp() {
  eng::Director::getInstance()->reset();
  dropCaches();
  liveAtStart_ = eng::Ref::getLiveCount();
  eng::files::setAssetRoot(BOARD_ASSET_ROOT);
  eng::files::setSearchPaths({"CrushRes", "effect", "music", "plist", "GameCsd"});
  eng::setLogSink([this](eng::LogLevel, std::string_view tag, std::string_view message) {
    logLines.push_back(std::string(tag) + ": " + std::string(message));
  });
  auto recording = std::make_unique<eng::RecordingAudio>();
  audio = recording.get();
  eng::setAudio(std::move(recording));
  KLPlayMusic::isPlayMusic = true;
  KLPlayMusic::isPlaySound = true;
  eng::rng::srand48(7);
}

void BoardTest::resetAndExpectNoLeak() {
  board = nullptr;
  eng::Director::getInstance()->reset();
  dropCaches();
  EXPECT_EQ(eng::Ref::getLiveCount(), liveAtStart_) << "nodes or actions outlived the scene";
}

void BoardTest::TearDown() {
  resetAndExpectNoLeak();
  eng::setAudio(nullptr);
  eng::setLogSink(nullptr);
}

KLGameLayer* BoardTest::load(const StageText& text, KLBoardHooks hooks) {
  const int height = static_cast<int>(text.pieces.size());
  const int width = static_cast<int>(text.pieces[0].size());
  pieces_ = matrix(text.pieces, width, height, -1, [](char c) { return c == '.' ? -1 : c == '-' ? -2 : c - '0'; });
  for (int i = 0; i < width * height; ++i)
    if (pieces_[i] == -2) pieces_[i] = 3 + (i / width + i % width) % 3;
  kinds_ = matrix(text.kinds, width, height, 0, kindOf);
  hBars_ = matrix(text.hBars, width, height, 0, [](char c) { return c == '1' ? 1 : 0; });
  vBars_ = matrix(text.vBars, width, height, 0, [](char c) { return c == '1' ? 1 : 0; });
  board = KLGameLayer::create();
  board->setStageNum(text.stage);
  board->setHooks(std::move(hooks));
  EXPECT_TRUE(board->initStage(width, height, 1000, text.moves, text.colours, 5, text.targets.data(),
                               kinds_.data(), hBars_.data(), vBars_.data(), pieces_.data()));
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(board);
  eng::Director::getInstance()->runWithScene(scene);
  step();
  return board;
}

KLGameLayer* BoardTest::start(const StageText& text, KLBoardHooks hooks) {
  load(text, std::move(hooks));
  board->useHolyLightItem(false);
  EXPECT_TRUE(settle());
  return board;
}

void BoardTest::step(int frames) {
  for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.0f / 60);
}

bool BoardTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

bool BoardTest::settle(int maxFrames) {
  return stepUntil([this] { return board->isSettled() && board->isTouchAllowed(); }, maxFrames);
}

void BoardTest::touch(int row, int col) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->injectTouchBegan(1, board->positionOfItem(row, col));
  dispatcher->injectTouchEnded(1, board->positionOfItem(row, col));
}

void BoardTest::drag(int row, int col, int dRow, int dCol) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  const eng::Vec2 from = board->positionOfItem(row, col);
  dispatcher->injectTouchBegan(1, from);
  dispatcher->injectTouchMoved(1, from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
  dispatcher->injectTouchEnded(1, from + eng::Vec2(53.0f * dCol, 53.0f * dRow));
}

std::vector<std::string> BoardTest::effects() const {
  std::vector<std::string> out;
  for (const eng::AudioCall& call : audio->calls())
    if (call.op == eng::AudioCall::PlayEffect) out.push_back(call.file);
  return out;
}

int BoardTest::count(const std::string& effect) const {
  int n = 0;
  for (const std::string& file : effects()) n += file == effect;
  return n;
}
