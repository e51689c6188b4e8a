#pragma once
// The display texts as the game ships them: GBK (GB2312) bytes, converted to
// UTF-8 only when shown.

namespace gbk {

inline constexpr int kTextCount = 77;
// Text ids 0..76; id 76 is empty.
extern const char* const kTexts[kTextCount];

// Pieces of the text builders.
extern const char kNian[];        // 年
extern const char kYue[];         // 月
extern const char kRi[];          // 日
extern const char kGuanJieSuo[];  // 关解锁
extern const char kDi[];          // 第
extern const char kTian[];        // 天
extern const char kSanXing[];     // 三星
extern const char kTongGuoDi[];   // 通过第
extern const char kGuan[];        // 关

}  // namespace gbk
