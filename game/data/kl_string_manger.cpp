/*
 * Assembles display texts from GBK pieces and numbers. Each builder joins its pieces first and
 * converts the whole once through toUtf8; digits and the colon are ASCII, which has the same bytes
 * in both encodings.
 */
#include "game/data/kl_string_manger.h"

#include "game/data/gbk_texts.h"
#include "game/data/kl_base_tools.h"

namespace {

// Works on its own copy, since GBKToUTF8 converts in place. If the conversion fails, the bytes
// come back unconverted.
std::string toUtf8(std::string gbkText) {
  KLBaseTools::GBKToUTF8(gbkText);
  return gbkText;
}

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string KLStringManger::getString(int id) {
  // Entry 0 is refused here because it is the countdown suffix, which AddTiLiCountDownTime reads
  // directly.
  if (id < 1 || id >= gbk::kTextCount) return "";
  return toUtf8(gbk::kTexts[id]);
}

std::string KLStringManger::AddTiLiCountDownTime(TimeData time) {
  return toUtf8(twoDigits(time.minutes) + ":" + twoDigits(time.seconds) + gbk::kTexts[0]);
}

std::string KLStringManger::GetNianYueRiString(CZLBLimitedTime date) {
  return toUtf8(std::to_string(date.year) + gbk::kNian + std::to_string(date.month) + gbk::kYue +
                std::to_string(date.day) + gbk::kRi);
}

std::string KLStringManger::GuanKaJieSuo(int stage) { return toUtf8(std::to_string(stage) + gbk::kGuanJieSuo); }

std::string KLStringManger::GetDiJiTianString(int n) {
  return toUtf8(gbk::kDi + std::to_string(n) + gbk::kTian);
}

std::string KLStringManger::TongGuoDiJiGuan(int stars, int stage) {
  return toUtf8((stars == 3 ? gbk::kSanXing : "") + std::string(gbk::kTongGuoDi) + std::to_string(stage) +
                gbk::kGuan);
}
