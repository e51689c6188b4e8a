#pragma once
// Plain records handed out by the data store, passed by value.
#include <array>
#include <string>

// A reward entry: an item or currency identifier and a count
// (negative for a payment shown as an animation).
struct IteamData {
  std::string name;
  int count = 0;
};

// The three identifiers that stand for stored quantities in an IteamData.
inline constexpr const char* kStaminaId = "I_normal_hongxin";
inline constexpr const char* kDiamondId = "I_normal_zhanshi";
inline constexpr const char* kGoldId = "I_normal_jinbi";

struct LevelPassData {
  int level = 0;
  bool passed = false;
  int stars = 0;
};

struct SignInIteam {
  bool signedToday = false;
  int signInNum = 0;  // 0..6: the reward today's (or the next) sign-in pays
  std::array<IteamData, 7> items;
};

struct NewTask {
  bool received = false;
  int level = 0;
  std::string text;
  std::string item1;
  int count1 = 0;
  std::string item2;
  int count2 = 0;
  int stars = 0;  // 1: pass the stage, 3: pass it with three stars
};

struct NewTaskData {
  int day = -1;  // task-day index 0..6, -1 when no task day runs
  bool received = false;
  int level = 0;
  std::string text;
  std::string item1;
  int count1 = 0;
  std::string item2;
  int count2 = 0;
  int stars = 0;
};

struct ExchangeStarData {
  int needStars = -1;  // -1 once no rung is left
  std::string item;
  int count = 0;
  bool received = false;
};

struct MagicDoorData {
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int price = 0;  // diamonds
};

struct DaoJuBaseData {
  std::string name;
  std::string title;        // UTF-8
  std::string description;  // UTF-8, empty for the packs
  int diamondPrice = -1;
  int unlockStage = -1;
  int goldPrice = 0;
  std::string badge;  // shop label picture, empty when the row has none
};

struct CZLBLimitedTime {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct CZLBDaoJuIteam {
  CZLBLimitedTime date;
  std::array<IteamData, 3> items;
};

struct TimeData {
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};
