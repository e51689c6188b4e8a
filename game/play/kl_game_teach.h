#pragma once
// The guided first play: the screen dims except the cells and HUD spots a step talks about,
// the guide's text shows in a box, a hand points or drags, and the board takes a touch only
// on the step's one cell. Only the event a step waits for moves it on, at most once per move;
// a step that is missing, or whose guided swap no longer makes a run, ends the tutorial, so
// that it can never hold the player. Completion is stored when it ends.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/data/game_teach_state.h"
#include "game/play/kl_game_teach_steps.h"

class KLGameLayer;
class KLCrushSprite;
namespace eng {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

class KLGameTeach : public eng::Layer {
 public:
  // The most recently made tutorial layer, or null.
  static KLGameTeach* Instance;

  static KLGameTeach* create();
  bool init() override;
  ~KLGameTeach() override;

  // The board it talks to; none on the map.
  void SetGameLayer(KLGameLayer* board) { m_GameLayer = board; }
  void StartGameTeach(GameTeachState kind);
  // The player did something a step may wait for; only the event it waits for moves it on.
  static void GotoNextGameTeachBtn(TeachEvent event);
  // The cell the board lets the player touch, as (row, column); (-1, -1) for none.
  static eng::Vec2 GetCanMovePos();
  // The running step waits for a tap on that item's button.
  static bool isWaitingForItem(const std::string& item);
  // Ends the tutorial at once, as its close button does but silently.
  void finish();

  // The text box's buttons; they act on a touch's end.
  void ClickNextBtn(eng::Ref* sender, int event);
  void ClickCloseBtn(eng::Ref* sender, int event);

  bool isActive() const { return m_Active; }
  GameTeachState getKind() const { return m_Kind; }
  int getStep() const { return m_StepNum; }
  const TeachStep* getCurrentStep() const { return m_Step; }
  // The text box's pictures, in this layer's space; empty while no tutorial runs.
  eng::Rect getTextBoxRect() const;

  void update(float dt) override;

 private:
  void CreatGameTeachAni();
  void CreatClipintNode();
  void SetHandImageAni();
  void placeTextBox();
  std::vector<eng::Rect> keptInView() const;
  eng::Node* createStencil() const;
  void advance();
  void close(bool withSound);
  void armGuidedSwap();
  void onGuidedRun();
  // A cell's centre in this layer's space.
  eng::Vec2 cellAt(TeachCell cell) const;

  KLGameLayer* m_GameLayer = nullptr;
  eng::Node* m_TextBox = nullptr;
  eng::ui::Text* m_Text = nullptr;
  eng::ui::Button* m_NextBtn = nullptr;
  eng::ui::Button* m_CloseBtn = nullptr;
  eng::Sprite* m_Hand = nullptr;
  const TeachStep* m_Step = nullptr;
  GameTeachState m_Kind = GameTeachLevel;
  bool m_Active = false;
  int m_StepNum = 0;
  // The guided swap's two pieces, taken on a settled board: a run removed while they stand
  // exchanged is that swap. Cleared by any other run, and taken again once the board settles.
  eng::RefPtr<KLCrushSprite> m_SwapFrom;
  eng::RefPtr<KLCrushSprite> m_SwapTo;
  bool m_Armed = false;
};
