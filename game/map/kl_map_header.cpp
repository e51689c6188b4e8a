// The map's header and main buttons: stamina with its ten-minute countdown,
// diamonds, gold, the star-exchange label, the task countdown and the
// pulses of the buttons with something to claim. Everything shown is read
// from the store and the clock on each refresh, never counted on its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/game_clock.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_string_manger.h"
#include "game/data/year_clock.h"
#include "game/map/kl_map_scene.h"

namespace {

// The main buttons rest at this scale between pulses.
constexpr float kMainButtonScale = 0.7f;

void setText(eng::Node* parent, const std::string& name, const std::string& text) {
  parent->getChildByName<eng::ui::Text*>(name)->setString(text);
}

}  // namespace

void KLMapScene::InitMapScene(float) {
  header = eng::ui::LayoutLoader::createNode("GameCsd/MainUI_MainHuoBi.csb");
  if (!header) return;  // logged by the loader
  header->setPosition(240, 800);
  addChild(header, 19);
  SetBtnPressAnimation(header);
  SetTextShow(header);
  countdownText = header->getChildByName<eng::ui::Text*>("Text_TiLIPrompt");
  SetTextShow(mainUi);
  SetStarExchangeLabel();
  taskTimeFrame = buttons->getChildByName("TaskTimeKuang");
  taskTimeText = taskTimeFrame->getChildByName<eng::ui::Text*>("Text_TaskSurplusTime");
  CheckNewTask();
  SetHuoBi();
}

void KLMapScene::SetHuoBi() {
  if (!header) return;
  setText(header, "Text_JinKuai", std::to_string(KLBaseDataCenter::getZuanShiNum() - flyingIn[kDiamonds]));
  setText(header, "Text_", std::to_string(KLBaseDataCenter::getJinBiNum() - flyingIn[kGold]));
  SetTiLi();
}

void KLMapScene::SetTiLi() {
  if (!header) return;
  // Regeneration credits the points the clock says are due; a stored value
  // out of range (a damaged save) counts as its nearest bound.
  staminaRegen.read();
  shownStamina = std::clamp(staminaRegen.stamina(), 0, kStaminaCap);
  if (staminaRegen.isFull())
    unschedule(&KLMapScene::SetAddTiLiTimeCountDown);
  else if (!isScheduled(&KLMapScene::SetAddTiLiTimeCountDown))
    schedule(&KLMapScene::SetAddTiLiTimeCountDown, 1.0f);
  showStamina();
}

void KLMapScene::showStamina() {
  const int shown = std::clamp(shownStamina - flyingIn[kStamina], 0, kStaminaCap);
  setText(header, "Text_TiLi", std::to_string(shown) + "/" + std::to_string(kStaminaCap));
  countdownText->setVisible(!staminaRegen.isFull() && shown < kStaminaCap);
  if (staminaRegen.isFull()) return;
  TimeData left;
  left.minutes = staminaRegen.toNextPoint() / 60;
  left.seconds = staminaRegen.toNextPoint() % 60;
  countdownText->setString(KLStringManger::AddTiLiCountDownTime(left));
}

void KLMapScene::SetAddTiLiTimeCountDown(float) {
  // A point due, or the game's clock set back a day or more: the store is asked again.
  if (!staminaRegen.tick()) {
    SetTiLi();
    return;
  }
  showStamina();
}

void KLMapScene::ReduceTiLi(int amount) {
  kldata::spendStamina(amount);
  SetTiLi();
}

void KLMapScene::SetCurTiLi(int amount) { KLBaseDataCenter::setLifeCurValue(std::abs(amount), amount >= 0); }

void KLMapScene::CheckNewTask() {
  unschedule(&KLMapScene::TaskSurplusCountDown);
  const bool running = KLBaseDataCenter::isInNewTaskDay() != -1;
  buttons->getChildByName("Btn_Task")->setVisible(running);
  taskTimeFrame->setVisible(running);
  if (!running) return;
  taskDay = kldata::gameNow().local.tm_yday;
  schedule(&KLMapScene::TaskSurplusCountDown, 1.0f);
  TaskSurplusCountDown(0);
}

void KLMapScene::TaskSurplusCountDown(float) {
  // A new day (midnight passed, or the window came back from a night
  // away) is another task day, or none.
  if (kldata::gameNow().local.tm_yday != taskDay) {
    CheckNewTask();
    return;
  }
  // Midnight itself reads 00:00:00, as the day turns.
  const int left = GetTaskSurplusCountDownTime() % kldata::kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left % 3600 / 60, left % 60);
  taskTimeText->setString(text);
}

void KLMapScene::SetStarExchangeLabel() {
  const int stars = KLBaseDataCenter::GetCurAllStarNum();
  const int needed = KLBaseDataCenter::GetCurExchangeStarData().needStars;
  // Past the last reward only the stars are left to show.
  setText(buttons->getChildByName("Image_5"), "Text_StarExchange",
          needed < 0 ? std::to_string(stars) : std::to_string(stars) + "/" + std::to_string(needed));
}

void KLMapScene::SetMainUIBtnAct() {
  auto pulse = [this](const char* name, float delay, bool on) {
    eng::Node* button = buttons->getChildByName(name);
    button->stopAllActions();
    button->setScale(kMainButtonScale);
    if (on) KLBaseDataCenter::SetBtnAct1(button, delay);
  };
  const int needed = KLBaseDataCenter::GetCurExchangeStarData().needStars;
  const bool rungClaimable = needed >= 0 && KLBaseDataCenter::GetCurAllStarNum() >= needed;
  pulse("Btn_StarExchange", 1.0f, rungClaimable);
  // Its red dot only says a rung can be claimed now.
  if (eng::Node* badge = buttons->getChildByName("Btn_StarExchange")->getChildByName("Image_Badge"))
    badge->setVisible(rungClaimable);
  pulse("Btn_Task", 1.5f, KLBaseDataCenter::isCanGetNewTaskAward(KLBaseDataCenter::GetTodayNewTask()));
  pulse("Btn_Shop", 0.5f, true);
  pulse("Btn_MainSignIn", 2.5f, !KLBaseDataCenter::GetSignInIteam().signedToday);
}
