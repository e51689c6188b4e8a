#pragma once
// Display texts by id and the text builders; every result is UTF-8.
#include <string>

#include "game/data/data_records.h"

class KLStringManger {
 public:
  // Text id 1..76; the empty text for any other id.
  static std::string getString(int id);
  // mm:ss followed by "后+1" (the stamina countdown).
  static std::string AddTiLiCountDownTime(TimeData time);
  // year 年 month 月 day 日
  static std::string GetNianYueRiString(CZLBLimitedTime date);
  // stage 关解锁
  static std::string GuanKaJieSuo(int stage);
  // 第 n 天
  static std::string GetDiJiTianString(int n);
  // [三星]通过第 stage 关
  static std::string TongGuoDiJiGuan(int stars, int stage);
};
