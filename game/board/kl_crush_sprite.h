#pragma once
// One board piece: a monster, a special piece or an obstacle. It knows its cell, image and
// mode and draws itself as a small tree of child sprites; the board moves and removes it.
#include "engine/graphics/sprite.h"
#include "game/rules/piece_kinds.h"

// Frames of the twelve piece images: eight colours, meteor, black hole, machine, iron bar.
extern const char* const crushNormal[12];
extern const char* const crush_Nor;
extern const char* const crush_VHC;
extern const char* const crush_Lock;
extern const char* const crush_bg_vh_01;
extern const char* const crush_bg_vh_02;
extern const char* const crush_bg_c_01;
extern const char* const crush_bg_c_02;
extern const char* const crush_bg_a_01;
extern const char* const crush_bg_a_02;
extern const char* const crush_bg_a_03;
extern const char* const crush_c_yunshi_02;
extern const char* const crush_c_yunshi_03;
extern const char* const crush_c_paotai_02;
extern const char* const crush_c_paotai_03;
extern const char* const crushWall2;
// The special pieces' overlays: the stripe (turned for a vertical one), the cross, the colour.
extern const char* const crush_fg_vh;
extern const char* const crush_fg_c;
extern const char* const crush_fg_a;

// Final, so that the board's rule loops call the accessors directly.
class KLCrushSprite final : public eng::Sprite {
 public:
  // Child tags.
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kBlinkTag = 2000;
  static constexpr int kGlowTag = 3000;
  static constexpr int kArrowDownTag = 100;  // also the lock image
  static constexpr int kArrowUpTag = 200;
  static constexpr int kArrowLeftTag = 300;
  static constexpr int kArrowRightTag = 400;
  static constexpr int kDisplayTag = 5566;
  // Over the face: what a special piece does, drawn across it (stripes, cross, rainbow).
  static constexpr int kOverlayTag = 4000;

  // imgIndex -1 draws a colour in 0 .. colourCount - 1. maxSide has no effect.
  static KLCrushSprite* create(int row, int col, int colourCount, int maxSide, int imgIndex);
  // A piece's side, in points: every piece is a square of it.
  static constexpr float kSide = 52;
  static float getContentWidth(int, int) { return kSide; }

  virtual int getRow() const { return Row; }
  virtual void setRow(int v) { Row = v; }
  virtual int getCol() const { return Col; }
  virtual void setCol(int v) { Col = v; }
  virtual int getImgIndex() const { return ImgIndex; }
  virtual void setImgIndex(int v) { ImgIndex = v; }
  virtual int getRemoveImgIndex() const { return RemoveImgIndex; }
  virtual void setRemoveImgIndex(int v) { RemoveImgIndex = v; }
  virtual int getBlockCount() const { return BlockCount; }
  virtual void setBlockCount(int v) { BlockCount = v; }
  virtual bool getIsNeedRemove() const { return IsNeedRemove; }
  virtual void setIsNeedRemove(bool v) { IsNeedRemove = v; }
  virtual bool getIgnoreCheck() const { return IgnoreCheck; }
  virtual void setIgnoreCheck(bool v) { IgnoreCheck = v; }
  virtual bool getWallSprite() const { return WallSprite; }
  virtual void setWallSprite(bool v) { WallSprite = v; }
  virtual DisplayMode getDisplayMode() const { return mode_; }

  // Stores the mode and redraws; special modes play the conversion sound.
  void setDisplayMode(DisplayMode mode);
  eng::Sprite* getDisplaySprite() const { return display_; }
  // A meteor block after a hit: count 2 or 1.
  void setBlockModeCount(int count);
  // A machine after a hit or a recharge.
  void makeMachineAction();
  // An iron bar after a hit.
  void makeCrushWallAction();
  void setSpriteBlink(int firstTag, int secondTag, const char* firstFrame, const char* secondFrame);
  void resetSpriteMode();
  void setHightlight(bool on);
  void setChooseAnima(bool) {}


 private:
  void initCrush(int row, int col, int imgIndex);
  void setModeVertical();
  void setModeHorizontal();
  void showOverlay(const char* frame, float rotation);
  void showHitEffect(const char* frame);
  // Null until made.
  eng::Sprite* child(int tag) const;
  // Made on first use, empty and shown.
  eng::Sprite* layer(int tag);
  eng::Node* glow();
  void showFrame(int tag, const char* frame);

  int Row = 0;
  int Col = 0;
  int ImgIndex = 0;
  int RemoveImgIndex = 0;
  int BlockCount = 0;
  bool IsNeedRemove = false;
  bool IgnoreCheck = false;
  bool WallSprite = false;
  DisplayMode mode_ = DisplayMode::Normal;
  bool highlight_ = false;
  eng::Sprite* display_ = nullptr;  // child kDisplayTag
  eng::Node* glow_ = nullptr;       // child kGlowTag, once made
};
