/*
 * Shows the state of a running test board as labels and icons, and turns the buttons into item
 * choices or scene changes. A static initialiser hands KLGameScene a function that creates the HUD
 * and then calls setGameLayer(); until a board is set, update() returns at once. From then on
 * update() polls the board, writes the labels and lets decide() settle the result, which on a
 * timed stage depends on secondsLeft(). The buttons that leave the test play share leaving_, so
 * just the first of them acts.
 */
#include "game/editor/kl_game_ui_scene.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/graphics/sprite.h"
#include "engine/services/clock.h"
#include "game/editor/editor_widgets.h"
#include "game/editor/kl_stage_edit.h"
#include "game/play/kl_game_scene.h"
#include "game/play/stage_time_table.h"

namespace {

using editor_ui::kFontSize;
using editor_ui::utf8;

constexpr float kButtonY = 20;
constexpr float kIconY = 660;

// The texts, as GBK bytes.
const char kGbkStage[] = "\xb9\xd8\xbf\xa8\xa3\xba";                                   // 关卡：
const char kGbkMoves[] = "\xca\xa3\xd3\xe0\xb2\xbd\xca\xfd\xa3\xba";                   // 剩余步数：
const char kGbkScore[] = "\xb5\xc3\xb7\xd6\xa3\xba";                                   // 得分：
const char kGbkCombo[] = "\xc1\xac\xbb\xf7\xca\xfd\xa3\xba";                           // 连击数：
const char kGbkBoss[] = "Boss\xca\xa3\xd3\xe0\xd1\xaa\xc1\xbf\xa3\xba";                // Boss剩余血量：
const char kGbkTime[] = "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4\xa3\xba";                    // 剩余时间：
const char kGbkWon[] = "\xca\xa4\xc0\xfb\xa3\xa1\xb5\xe3\xb7\xb5\xbb\xd8\xa1\xa3";      // 胜利！点返回。
const char kGbkLost[] = "\xca\xa7\xb0\xdc\xa3\xa1\xb5\xe3\xb7\xb5\xbb\xd8\xa1\xa3";     // 失败！点返回。
// The four leading spaces keep the stars apart from the score digits they are appended to.
const char kGbkOneStar[] = "    \xa1\xef";                                              // ★
const char kGbkTwoStars[] = "    \xa1\xef\xa1\xef";                                     // ★★
const char kGbkThreeStars[] = "    \xa1\xef\xa1\xef\xa1\xef";                           // ★★★
const char kGbkHammer[] = "\xb4\xb8\xd7\xd3";                                           // 锤子
const char kGbkBomb[] = "\xd5\xa8\xb5\xaf";                                             // 炸弹
const char kGbkClearColour[] = "\xc8\xab\xcf\xfb";                                      // 全消
const char kGbkPrevious[] = "\xc9\xcf\xd2\xbb\xb9\xd8";                                 // 上一关
const char kGbkNext[] = "\xcf\xc2\xd2\xbb\xb9\xd8";                                     // 下一关
const char kGbkBack[] = "\xb7\xb5\xbb\xd8";                                             // 返回

// The target icons by image: the eight monsters, then the meteor block.
const char* const kTargetIcons[kTargetCount] = {
    "C_Monster_zise.png", "C_Monster_hongse.png",    "C_Monster_huangse.png",
    "C_Monster_lanse.png", "C_Monster_lvse.png",     "C_Monster_taohongse.png",
    "C_Monster_heibai.png", "C_Monster_zongse.png",  "P_game_yunshi01.png",
};

}  // namespace

KLGameUIScene* KLGameUIScene::create() { return eng::createWithInit<KLGameUIScene>(); }

// The game scene's test play shows this HUD.
const bool kTestHudInstalled = KLGameScene::setTestHud([](KLGameLayer* board, int stage) -> eng::Node* {
  KLGameUIScene* hud = KLGameUIScene::create();
  // Has to follow create(): init() sets bossStage to false, which would undo the flag raised here
  // for a timed stage.
  hud->setGameLayer(board, stage);
  return hud;
});

bool KLGameUIScene::init() {
  if (!eng::Layer::init()) return false;
  // Filled by position, so the order has to match the fields of Words: eight strings, then the
  // star marks, whose index is the number of stars.
  words_ = {utf8(kGbkStage), utf8(kGbkMoves), utf8(kGbkScore), utf8(kGbkCombo), utf8(kGbkBoss),
            utf8(kGbkTime),  utf8(kGbkWon),   utf8(kGbkLost),
            {"", utf8(kGbkOneStar), utf8(kGbkTwoStars), utf8(kGbkThreeStars)}};
  initUIScene();
  bossStage = false;
  scheduleUpdate();
  return true;
}

void KLGameUIScene::initUIScene() {
  addButton(kGbkHammer, 20, &KLGameUIScene::button1);
  addButton(kGbkBomb, 100, &KLGameUIScene::button2);
  addButton(kGbkClearColour, 180, &KLGameUIScene::button3);
  addButton(kGbkPrevious, 240, &KLGameUIScene::button4);
  addButton(kGbkNext, 320, &KLGameUIScene::button5);
  addButton(kGbkBack, 400, &KLGameUIScene::button6);

  stageLabel = addLabel(5, 820);
  movesLabel = addLabel(5, 780);
  bossLabel = addLabel(5, 740);
  comboLabel = addLabel(5, 700);
  // Serves as the clock of a timed stage; on other stages update() leaves it alone.
  spareLabel1 = addLabel(240, 820);
  spareLabel2 = addLabel(240, 780);
  scoreLabel = addLabel(240, 740);

  for (int i = 0; i < kTargetCount; ++i) {
    auto* icon = eng::Sprite::create(kTargetIcons[i]);
    // Image 7 lands at 30 + 50 * 7 = 380 and the meteor block follows at 430.
    icon->setPosition(i < 8 ? 30.0f + 50 * i : 430.0f, kIconY);
    // The tag is the image plus one, which getTargetIcon() relies on; 1 to 9 stay clear of
    // kButtonTag and kResultTag.
    addChild(icon, 0, i + 1);
    auto* label = editor_ui::makeLabel(32, -10);
    icon->addChild(label);
    targetLabels[i] = label;
  }

  // Made once, empty and hidden. No member keeps it: getResultLabel() finds it by its tag when the
  // stage is decided.
  auto* result = eng::ui::Text::create("", editor_ui::kFont, 50);
  result->enableOutline(editor_ui::kOutline, 3);
  result->setPosition(240, 400);
  result->setVisible(false);
  addChild(result, 0, kResultTag);
}

eng::ui::Text* KLGameUIScene::addLabel(float x, float y) {
  auto* label = editor_ui::makeLabel(x, y);
  addChild(label);
  return label;
}

// Named after its title, so that scripts tap it by name.
void KLGameUIScene::addButton(const char* gbkTitle, float x, void (KLGameUIScene::*action)()) {
  const std::string title = utf8(gbkTitle);
  auto* button = editor_ui::makeTitledButton(title, kFontSize, title, {x, kButtonY},
                                             [this, action](eng::ui::Button*) { (this->*action)(); });
  // The six buttons share this tag, so only the name tells them apart.
  addChild(button, 0, kButtonTag);
}

// A null board is accepted: the stage values are still set, while update() and the item buttons do
// nothing.
void KLGameUIScene::setGameLayer(KLGameLayer* board, int stage) {
  gameLayer = board;
  stageNum = stage;
  // Stage 0, the board's own default, would play as a timed stage: no move counted, no bonus time.
  if (board) board->setStageNum(stage);
  // Only raises the flag: a true set earlier through setBossStage() stays on an untimed stage.
  if (isTimedStage(stage)) bossStage = true;
  timeLimit_ = stageTimeLimit(stage);
}

void KLGameUIScene::button1() {
  if (gameLayer) gameLayer->setUesItemType("DaoJu_Hammer");
}

void KLGameUIScene::button2() {
  if (gameLayer) gameLayer->setUesItemType("CrossBomb");
}

void KLGameUIScene::button3() {
  if (gameLayer) gameLayer->setUesItemType("Lollipop");
}

void KLGameUIScene::button4() { switchStage(-1); }

void KLGameUIScene::button5() { switchStage(+1); }

// leaving_ is not reset in this class, so a host that sets stageSwitch_ has to replace this HUD:
// after one switch the leaving buttons are dead.
void KLGameUIScene::switchStage(int delta) {
  if (leaving_) return;
  leaving_ = true;
  if (stageSwitch_) {
    // At stage 1 the previous button gives clamp(0, 1, kStageCount) = 1, so the ends reopen the
    // same stage.
    stageSwitch_(std::clamp(stageNum + delta, 1, kStageCount));
    return;
  }
  KLGameScene::setEdite(false);
  // Takes the step, -1 or +1, and not a stage number; stageNum plays no part on this path.
  KLGameScene::setStage(delta);
  eng::Director::getInstance()->replaceScene(KLGameScene::createScene());
}

// Goes to the editor even when a host has set stageSwitch_, which serves only the neighbouring
// stages.
void KLGameUIScene::button6() {
  if (leaving_) return;
  leaving_ = true;
  KLGameScene::setEdite(true);
  eng::Director::getInstance()->replaceScene(KLStageEdit::createScene());
}

// The comparisons are strict and the divisions whole. With a stage score of 2000, 2001 earns three
// stars, 1001 to 2000 two, 667 to 1000 one, and 666 or less none. Needs a board, which update()
// has checked.
std::string KLGameUIScene::starMark(int score) const {
  const int full = gameLayer->getStageScore();
  if (score > full) return words_.stars[3];
  if (score > full / 2) return words_.stars[2];
  if (score > full / 3) return words_.stars[1];
  return words_.stars[0];
}

void KLGameUIScene::update(float) {
  if (!gameLayer) return;
  stageLabel->setString(words_.stage + std::to_string(stageNum));
  movesLabel->setString(words_.moves + std::to_string(gameLayer->getMoveCount()));
  const int score = gameLayer->getTotolScore();
  scoreLabel->setString(words_.score + std::to_string(score) + starMark(score));
  comboLabel->setString(words_.combo + std::to_string(gameLayer->getComboCount()));
  if (bossStage) bossLabel->setString(words_.boss + std::to_string(gameLayer->getBossHP()));
  for (int i = 0; i < kTargetCount; ++i) {
    const int left = gameLayer->getNeedToRemoveSprite(i);
    // A boss stage leaves the counts unwritten, but its icons still hide once nothing is left to
    // remove.
    if (!bossStage) targetLabels[i]->setString(std::to_string(left));
    getTargetIcon(i)->setVisible(left > 0);
  }
  // result_ is still the previous frame's here, so the clock is written a last time in the frame
  // that decides the stage and then stands still.
  if (timeLimit_ > 0 && result_ == Result::None) spareLabel1->setString(words_.time + std::to_string(secondsLeft()));
  result_ = decide();
  if (result_ == Result::None) return;
  eng::ui::Text* result = getResultLabel();
  // Written again each frame because an untimed win can still turn into a loss.
  result->setString(result_ == Result::Won ? words_.won : words_.lost);
  result->setVisible(true);
}

// The first call that finds the board ready also starts the clock, so the time before that costs
// the player nothing.
int KLGameUIScene::secondsLeft() {
  if (clockStart_ < 0) {
    if (!gameLayer->isBoardReady()) return timeLimit_;
    clockStart_ = eng::clock::wallMillis();
  }
  // Counts whole seconds: with a limit of 60, the label still reads 60 after 999 ms and 59 after
  // 1000 ms.
  const std::int64_t elapsed = (eng::clock::wallMillis() - clockStart_) / 1000;
  return static_cast<int>(std::max<std::int64_t>(0, timeLimit_ - elapsed));
}

KLGameUIScene::Result KLGameUIScene::decide() {
  if (timeLimit_ > 0) {
    // The board leaves a timed stage to the clock: the targets done in time win, and the
    // clock running out loses. Once decided it stays so.
    if (result_ != Result::None) return result_;
    bool done = true;
    for (int i = 0; i < kTargetCount; ++i) done = done && gameLayer->getNeedToRemoveSprite(i) == 0;
    // Tested before the clock, so finishing the last target in the frame the time runs out still
    // wins.
    if (done) return Result::Won;
    // Cannot lose before the board is ready, as secondsLeft() then returns the full limit, which
    // is above 0 in this branch.
    return secondsLeft() == 0 ? Result::Lost : Result::None;
  }
  // A loss shows over a win; a flag cleared later leaves the label as it was.
  if (gameLayer->getGameOver()) return Result::Lost;
  if (gameLayer->getStageOver()) return Result::Won;
  return result_;
}

eng::ui::Text* KLGameUIScene::getResultLabel() const {
  // The cast holds because initUIScene() gives this tag to a Text alone.
  return static_cast<eng::ui::Text*>(getChildByTag(kResultTag));
}

eng::Node* KLGameUIScene::getTargetIcon(int i) const { return getChildByTag(i + 1); }
