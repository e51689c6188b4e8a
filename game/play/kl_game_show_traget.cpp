/*
 * Presents a stage's targets and hands them over to the HUD: a panel drops in with an icon for
 * each open target, copies of the icons fly to the matching counters, and the panel fades out as
 * play starts. setGameLayer has to come before opening, because the icons are built from the
 * board's counts. From then on actions and scheduled calls drive the steps: the landed panel
 * starts SetTargetJump, whose growing m_FlightDelay times the flights as well as SetPanelAct and
 * the clock. Counters, tutorial check and clock are reached through the controller's Instance.
 */
#include "game/play/kl_game_show_traget.h"

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/board/kl_game_layer.h"
#include "game/data/kl_base_data_center.h"
#include "game/panels/kl_stage_targets.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/stage_time_table.h"

KLGameLayer* KLGameShowTraget::m_GameLayer = nullptr;

namespace {
// The constant exists for its initialiser, which registers the callback at program start. The
// callback drops the static board pointer on a runtime reset.
const bool kBoardReset = eng::runtime::onReset([] { KLGameShowTraget::m_GameLayer = nullptr; });

constexpr const char* kLayout = "GameCsd/Node_Guankamubiao.csb";
constexpr const char* kTargetLayout = "GameCsd/Node_GameRemoveTarget.csb";
constexpr float kIconScale = 0.5f;
constexpr int kCopies = 3;
constexpr float kFirstFlight = 0.5f;
constexpr float kNextIcon = 0.2f;
}  // namespace

KLGameShowTraget* KLGameShowTraget::create() { return eng::createWithInit<KLGameShowTraget>(); }

KLGameShowTraget::~KLGameShowTraget() {
  // Only the current instance clears the shared pointer; one that was already replaced must not
  // wipe the board set for its successor.
  if (Instance == this) m_GameLayer = nullptr;
}

void KLGameShowTraget::setGameLayer(KLGameLayer* board, int stage) {
  m_GameLayer = board;
  m_Stage = stage;
}

eng::Node* KLGameShowTraget::OpenGameShowTragetPanel() {
  eng::Node* panel = openLayout(kLayout);
  if (!panel) return nullptr;
  const eng::Size size = eng::Director::getInstance()->getVisibleSize();
  const eng::Vec2 centre(size.width / 2, size.height / 2);
  panel->setPosition(centre + eng::Vec2(0, 600));
  // It drops in, overshoots and settles.
  panel->runAction(eng::Sequence::create(
      eng::DelayTime::create(0.5f), eng::MoveTo::create(0.2f, centre + eng::Vec2(0, -100)),
      eng::MoveTo::create(0.08f, centre + eng::Vec2(0, 50)), eng::MoveTo::create(0.08f, centre + eng::Vec2(0, -30)),
      eng::MoveTo::create(0.08f, centre + eng::Vec2(0, 10)), eng::MoveTo::create(0.08f, centre),
      eng::CallFunc::create([this] { SetTargetJump(); })));
  // Runs at once, not after the drop, so the icons ride in with the panel and m_IconNode exists
  // when SetTargetJump needs it.
  SetRemoveTarget();
  return panel;
}

void KLGameShowTraget::SetRemoveTarget() {
  for (int i = 0; i < kTargetCount; ++i) m_RemainingTargets[i] = m_GameLayer->getNeedToRemoveSprite(i);
  m_TargetCount = countTargets(m_RemainingTargets.data());
  m_IconNode = eng::Node::create();
  getLayout()->addChild(m_IconNode, 100);
  // Counts the icons placed, not the target indexes: with 12 left of target 1 and 5 of target 3
  // only, their icons take slots 0 and 1.
  int k = 0;
  for (int i = 0; i < kTargetCount; ++i) {
    if (m_RemainingTargets[i] <= 0) continue;
    eng::Node* icon = eng::ui::LayoutLoader::createNode(kTargetLayout);
    if (!icon) continue;
    // The tag carries the target's index to flyCopy, which finds the counter by it.
    icon->setTag(i);
    if (auto* picture = eng::ui::seekNodeByName<eng::ui::ImageView>(icon, "TargetImage")) {
      picture->loadTexture(targetFrame(i, TargetPicture::Whole), eng::ui::TextureResType::PLIST);
      picture->setScale(kIconScale);
    }
    if (auto* count = eng::ui::seekNodeByName<eng::ui::TextBMFont>(icon, "RemoveNum"))
      count->setString(std::to_string(m_RemainingTargets[i]));
    if (auto at = introSlot(m_TargetCount, k)) icon->setPosition(*at);
    m_IconNode->addChild(icon);
    ++k;
  }
}

void KLGameShowTraget::SetTargetJump() {
  eng::Node* panel = getLayout();
  panel->stopAllActions();
  // flyCopy reads this member as the start time of the current icon's first copy, so it must be
  // set before the loop and raised only after an icon's copies are scheduled.
  m_FlightDelay = kFirstFlight;
  // A copy of the children: icons leave the container while the loop schedules them.
  const std::vector<eng::Node*> icons = m_IconNode->getChildren();
  int slot = 0;
  for (eng::Node* icon : icons) {
    for (int copy = 0; copy < kCopies; ++copy) flyCopy(icon, slot, copy);
    // The icon goes as its third copy lands: 2 * 0.2 s of stagger plus 0.5 s of flight is 0.9 s.
    icon->runAction(eng::Sequence::create(eng::DelayTime::create(m_FlightDelay + 0.9f), eng::RemoveSelf::create()));
    m_FlightDelay += kNextIcon;
    ++slot;
  }
  // The moment the last copy lands. With two icons the flights begin at 0.5 and 0.7, m_FlightDelay
  // ends at 0.9 and end is 1.6; the last copy leaves at 0.7 + 0.4 = 1.1 and flies for 0.5.
  const float end = m_FlightDelay + 0.7f;
  scheduleOnce([this](float) { SetPanelAct(); }, end, "SetPanelAct");
  if (isTimedStage(m_Stage)) scheduleOnce([this](float) { SetGameStartCountDown(); }, end, "SetGameStartCountDown");
}

// A copy of the icon's picture flies along a curve into the HUD counter of its target; the
// first copy to land uncovers the counter's picture.
void KLGameShowTraget::flyCopy(eng::Node* icon, int slot, int copy) {
  auto* source = eng::ui::seekNodeByName<eng::ui::ImageView>(icon, "TargetImage");
  if (!source) return;
  eng::Node* panel = getLayout();
  const int target = icon->getTag();
  auto* picture = eng::ui::ImageView::create(source->getPicture());
  // Goes through world space because the copy is a child of the panel, while the picture's
  // position is relative to its icon.
  const eng::Vec2 from = panel->convertToNodeSpace(icon->convertToWorldSpace(source->getPosition()));
  picture->setPosition(from);
  picture->setScale(kIconScale);
  picture->setTag(target);
  panel->addChild(picture, 101);
  // Without a HUD slot or a HUD the copy curves back to where it started.
  eng::Vec2 to = from;
  // The slot must follow the order in which the controller placed its counters, by rising target
  // index, or copies would land on the wrong counter.
  if (auto hud = hudSlot(m_TargetCount, slot); hud && KLGameScenePanelManger::MainNode)
    to = panel->convertToNodeSpace(KLGameScenePanelManger::MainNode->convertToWorldSpace(*hud));
  const eng::BezierConfig path{from + eng::Vec2(-100, 0), from + eng::Vec2(0, 100), to};
  eng::FiniteTimeAction* arrived = nullptr;
  if (copy == 0)
    arrived = eng::CallFunc::create([target] {
      // Looked up on landing, not when scheduled, since the controller may be gone by then.
      if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->SetShiWuAni(target);
    });
  picture->runAction(eng::Sequence::create(eng::DelayTime::create(copy * 0.2f + m_FlightDelay),
                                           eng::BezierTo::create(0.5f, path), arrived,
                                           eng::ScaleTo::create(0.2f, 0.2f), eng::RemoveSelf::create()));
}

void KLGameShowTraget::SetPanelAct() {
  // The fading mask lets the first touches of play through.
  if (eng::Node* mask = getMask())
    for (eng::Node* child : mask->getChildren()) {
      child->runAction(eng::FadeOut::create(0.3f));
      if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) widget->setTouchEnabled(false);
    }
  // The card slides away and is gone once it is down: it must not stand over the item bar
  // while play, or a tutorial, starts.
  if (eng::Node* card = getLayout()->getChildByName("Image_1")) {
    // Lets the card's fade reach its children; otherwise they would stay opaque while it slides.
    card->setCascadeOpacityEnabled(true);
    card->runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(0.3f, eng::Vec2(0, -600)),
                                                             eng::FadeOut::create(0.3f)),
                                          eng::Hide::create()));
  }
  // Closing waits until well after the 0.3 s slide and fade, but the tutorial check below does not
  // wait for it.
  scheduleOnce([this](float) { closeLayout(0.05f); }, 1.2f, "closeIntro");
  if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->CheckIsOpenGameTeach();
}

void KLGameShowTraget::SetGameStartCountDown() {
  // While getLevelIsTeach(5) holds, stage 5 does not get its clock started from here.
  if (m_Stage == 5 && KLBaseDataCenter::getLevelIsTeach(5)) return;
  if (KLGameScenePanelManger* controller = KLGameScenePanelManger::Instance) controller->StartGameCountDown();
}
