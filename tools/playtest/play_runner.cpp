/*
 * Runs one stage from load to verdict by stepping the real board frame by frame. advance first
 * lets decide judge the end, then carries out a due reshuffle, then, if playerMayMove allows,
 * shows the player a fresh GridModel and drags the swap it picks, and last steps the engine. load
 * must come before advance, and prepareEngine before either. result_ starts as Stuck and keeps
 * that unless decide finds a win or a loss. The director is shared by the whole process, so it can
 * host one play at a time.
 */
#include "tools/playtest/play_runner.h"

#include "engine/core/director.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/services/audio.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/map/kl_app_delegate.h"
#include "game/map/kl_map_scene.h"
#include "game/play/stage_time_table.h"

namespace playtest {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;
// The game controller's no-moves animation plays this long before the board reshuffles.
constexpr int kNoMovesAnimationFrames = 60;
// A play that has not ended after this much game time is stuck.
constexpr int kFrameLimit = 20 * 60 * kFramesPerSecond;
// The player looks this long for a move the board says exists before giving up.
constexpr int kNoMoveSeenLimit = 5 * kFramesPerSecond;
constexpr int kRefusedLimit = 3;
constexpr float kPitch = 53;

uint64_t playerSeed(const PlaySettings& s) {
  // The stage starts at bit 40, the player at bit 32 and the seed fills the bits below, so for
  // player values under 256 no two combinations share dice.
  return (uint64_t(s.stage) << 40) ^ (uint64_t(s.player) << 32) ^ s.seed ^ 0x5eed0000'00000000ull;
}

int openTargets(const KLGameLayer& board) {
  int n = 0;
  // Counts below zero are cut off so that they cannot offset another target: 5 and -2 give 5, not
  // 3.
  for (int i = 0; i < kTargetCount; ++i) n += std::max(board.getNeedToRemoveSprite(i), 0);
  return n;
}

}  // namespace

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::Stuck: return "stuck";
  }
  return "?";
}

void PlayRunner::prepareEngine(const std::string& assetRoot) {
  eng::files::setAssetRoot(assetRoot);
  KLAppDelegate::setUpEngine();
  eng::setAudio(nullptr);
  eng::setLogLevel(eng::LogLevel::Error);
  KLMapScene::isPlayMusic = false;
  KLMapScene::isPlaySound = false;
}

PlayRunner::PlayRunner(PlaySettings settings)
    : settings_(std::move(settings)), dice_(playerSeed(settings_)) {
  // makePlayer returns null for a scripted player, which needs its moves from the settings.
  player_ = settings_.player == PlayerKind::Scripted ? std::make_unique<ScriptedPlayer>(settings_.script)
                                                      : makePlayer(settings_.player, settings_.playerSettings);
}

PlayRunner::~PlayRunner() { eng::Director::getInstance()->reset(); }

// Does not set back frame_, dice_ or decided_, so one runner serves one play. The seed is set
// before the board exists, so that draws made while it is built follow it too.
void PlayRunner::load() {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  eng::rng::srand48(settings_.seed);
  result_ = PlayResult{};
  moves_.clear();
  result_.stage = settings_.stage;
  result_.seed = settings_.seed;
  timeLimit_ = stageTimeLimit(settings_.stage);

  board_ = KLGameLayer::create();
  KLBoardHooks hooks;
  hooks.playShuaXinAni = [this] {
    ++result_.reshuffles;
    // Books the reshuffle; advance carries it out 60 frames later.
    reshuffleAt_ = frame_ + kNoMovesAnimationFrames;
  };
  board_->setHooks(std::move(hooks));
  eng::Scene* scene = eng::Scene::create();
  if (!board_->initWithStageNum(settings_.stage)) {
    // advance then returns false at once and the outcome stays Stuck.
    decided_ = true;
    return;
  }
  scene->addChild(board_);
  director->runWithScene(scene);
  director->stepFrame(kFrame);
  result_.stageScore = board_->getStageScore();
  board_->useHolyLightItem(settings_.useItems);
}

bool PlayRunner::playerMayMove() const {
  if (board_->getShowTime() || board_->getGameOver()) return false;
  // At a pace of 3 seconds, 180 frames must pass since the last drag, refused ones included.
  if (timeLimit_ > 0 && frame_ - lastMoveFrame_ < settings_.movePace * kFramesPerSecond) return false;
  return board_->isHintShowing() || (board_->isSettled() && board_->isTouchAllowed());
}

// A finger on the piece's centre, dragged one cell towards the other piece.
void PlayRunner::drag(const Swap& swap) {
  const int w = board_->getBoardWidth();
  const eng::Vec2 from = board_->positionOfItem(swap.from / w, swap.from % w);
  // With width 9, a swap from 12 to 13 moves 53 along x, and one from 12 to 21 moves 53 along y.
  const eng::Vec2 to = from + eng::Vec2(kPitch * (swap.to % w - swap.from % w), kPitch * (swap.to / w - swap.from / w));
  eng::Touch touch(1, from);
  eng::EventTouch began(eng::EventTouch::EventCode::Began, {&touch});
  if (!board_->onTouchBegan(&touch, &began)) return;
  touch.moveTo(to);
  eng::EventTouch moved(eng::EventTouch::EventCode::Moved, {&touch});
  board_->onTouchMoved(&touch, &moved);
}

// The controller's view of the end: true once the play is decided.
bool PlayRunner::decide() {
  if (board_->getShowTime() && result_.movesLeft < 0 && timeLimit_ == 0) result_.movesLeft = board_->getMoveCount();
  if (timeLimit_ > 0) {
    const int elapsed = frame_ / kFramesPerSecond;
    // Taken once, on the first frame with no target open: a limit of 60 and frame 1500 give 60 -
    // 25 = 35. The play itself runs on until the clock is out.
    if (result_.secondsLeft < 0 && openTargets(*board_) == 0) result_.secondsLeft = std::max(timeLimit_ - elapsed, 0);
    // The clock shows the limit, counts down once a second and ends the stage on the tick
    // that would take it below zero.
    if (elapsed <= timeLimit_) return false;
    board_->setGameOver(true);
    result_.outcome = openTargets(*board_) == 0 ? Outcome::Won : Outcome::Lost;
    return true;
  }
  // Asked before getGameOver, so a board that reports both counts as won.
  if (board_->getStageOver()) {
    result_.outcome = Outcome::Won;
    return true;
  }
  if (board_->getGameOver()) {
    result_.outcome = Outcome::Lost;
    return true;
  }
  return false;
}

bool PlayRunner::advance() {
  if (decided_) return false;
  if (decide() || frame_ >= kFrameLimit) {
    decided_ = true;
  } else {
    if (reshuffleAt_ >= 0 && frame_ >= reshuffleAt_) {
      reshuffleAt_ = -1;
      board_->matrixRebuliding();
    }
    if (playerMayMove()) {
      const std::optional<Swap> swap = player_->choose(GridModel::fromBoard(*board_), dice_);
      if (!swap) {
        // A script that has run out ends the play at once; other players may find nothing on 300
        // frames, a count that restarts with each swap they choose.
        if (settings_.player == PlayerKind::Scripted || ++unseenFrames_ > kNoMoveSeenLimit) decided_ = true;
      } else {
        unseenFrames_ = 0;
        drag(*swap);
        lastMoveFrame_ = frame_;
        // A pending move is the sign that the board took the drag; three refusals in a row end the
        // play as Stuck.
        if (board_->isMovePending()) {
          ++result_.movesMade;
          moves_.push_back(*swap);
          refusedInARow_ = 0;
        } else if (++refusedInARow_ >= kRefusedLimit) {
          decided_ = true;
        }
      }
    }
  }
  if (decided_) {
    if (result_.outcome == Outcome::Won) {
      result_.stars = KLBaseDataCenter::getStartNum(board_->getTotolScore(), board_->getStageScore());
    }
    result_.score = board_->getTotolScore();
    result_.targetsLeft = openTargets(*board_);
    result_.frames = frame_;
    return false;
  }
  eng::Director::getInstance()->stepFrame(kFrame);
  ++frame_;
  return true;
}

PlayResult PlayRunner::run() {
  load();
  while (advance()) {
  }
  return result_;
}

PlayResult playStage(const PlaySettings& settings) {
  PlayRunner runner(settings);
  return runner.run();
}

}  // namespace playtest
