#pragma once
// The only door to the player's save: every stored quantity and every rule of
// the economy. No instance state; all operations are static.
#include <string>

#include "game/data/data_records.h"
#include "game/data/game_teach_state.h"

namespace eng {
class Node;
struct Vec2;
}  // namespace eng

class KLBaseDataCenter {
 public:
  // The stage about to be played, or being played.
  static int StageNum;

  // Encoded entries: key "Vodo" + name, value Base64 of the text.
  static void saveDataByKeyValue(const std::string& name, const std::string& value);
  static int loadDataByKey(const std::string& name);
  static std::string loadStrDataByKey(const std::string& name);

  static bool getMusicSwitch();
  static bool getSoundSwitch();
  static void setMusicSwitch(bool on);
  static void setSoundSwitch(bool on);

  // Start-up: current stage, then first-run initialisation. True when a save
  // already existed.
  static bool isHaveSaveFile();
  static bool init();
  static void InitSignInData();
  static void InitMagicDoorData();
  static void InitStarExchange();
  static void GameTeachInit();

  // Tutorial flags.
  static bool isGameTeach(GameTeachState kind);
  static void SetIsGameTeach(GameTeachState kind);
  static bool isGameTeachLevel(int stage);
  static bool getLevelIsTeach(int stage);
  static void setLevelIsTeach(int stage);
  static void setXinShouTaskGameTeach();
  static bool isXinShouTaskGameTeach();

  // Stamina and currencies. add: true adds the amount, false subtracts it.
  static int getLifeCurValue();
  static void setLifeCurValue(int amount, bool add);
  static int getLifeAllValue();
  static void setLifeAllValue(int amount, bool add);
  static int getZuanShiNum();
  static void setZuanShiNum(int amount, bool add);
  static int getJinBiNum();
  static void setJinBiNum(int amount, bool add);
  static void SaveTiLiCountDownTime(double time);
  static double GetTiLiCountDownTime();
  static void CheckIsSaveTiLiCountDownTime(int stamina);
  // Brings stamina up to date; seconds until the next point, -1 when full.
  static int GetAddTiLiTime(int shown, int countdown);
  static int getDaoJuNum(const std::string& item);
  static void SaveDaoJu(const std::string& item, int amount, bool add);
  static int GetDaoJuNumberID(const std::string& item);
  static bool isCanAddTiLi(const std::string& item);
  // Stamina points a potion restores; 0 for anything else.
  static int GetTiLiPoints(const std::string& item);

  // Level progress and stars.
  static int GetCurMaxPassLevel();
  static int GetCurAllStarNum();
  static LevelPassData GetPassLevelData(int level);
  static void SavePassLevelData(LevelPassData result);
  static int getStartNum(int score, int goal);
  // Diamonds a win of `level` with `stars` brings: only its first three-star win has any.
  static int GetThreeStarZuanShi(int level, int stars);

  // Sign-in and the seven task days.
  static SignInIteam GetSignInIteam();
  static void SignIn();
  static void iniNewTask();
  static int isInNewTaskDay();
  static NewTaskData GetTodayNewTask();
  static void GetNewTaskAward(int day);
  // Whether today's task reward can be claimed now.
  static bool isCanGetNewTaskAward(const NewTaskData& task);

  // Star exchange and the magic doors.
  static int GetReceiveStarExchangeNum();
  static ExchangeStarData GetCurExchangeStarData();
  static void SaveStarExchangeIteam(ExchangeStarData rung);
  // The highest passed stage at which door 0 or 1 stands (between it and
  // the next); 0 for any other door.
  static int GetMagicDoorStage(int door);
  // The door the player stands at now: the highest passed stage is its stage
  // and it is the next door to pass. -1 when none; its wait is not asked.
  static int GetActiveMagicDoor();
  static MagicDoorData GetMagicDoorData();
  // The waiting time of that door in seconds; 0 once both doors are passed.
  static int GetMagicDoorWaitTime();
  static void SaveMagicCountDownTime();
  static int GetMagicDoorCountDownTime();
  static int getCurMagicDoorIndex();
  static void SaveMagicDoorData();
  // Records door 0 or 1 as passed when it is the next door to pass; true when it did. Opening
  // by time and by the door panel both go through it, so a door is recorded once and none is
  // skipped.
  static bool RecordMagicDoorPassed(int door);
  static bool isWaitMagicDoor();

  // Item catalogue and value packs.
  static DaoJuBaseData GetDaoJuBaseData(int index);
  static CZLBDaoJuIteam GetCZLBDaoJuIteam(int pack);
  static int getRand(int low, int high);

  // Panel animations. A null node is left alone.
  // Pop-in: from 0.8 over 1.15 to full size.
  static void SetOpenPanelAct(eng::Node* node);
  // Button squash repeated every 3 s; d is the first step's time.
  static void SetBtnAct(eng::Node* node, float d);
  static void SetBtnAct1(eng::Node* node, float d);
  // Picture breathing between 0.65 and 0.6, forever.
  static void SetImageAct(eng::Node* node, float d);
  // Notice shown at position, rising by rise points, then shrinking away.
  static void PlayPrometAni(eng::Node* node, const eng::Vec2& position, int rise);
  // Press feedback: from 0.8 to 0.7.
  static void SetNodeShrinkAni(eng::Node* node);
};
