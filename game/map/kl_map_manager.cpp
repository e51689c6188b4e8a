/*
 * Turns a button press into an action in two lookups. When a layout loads, the callback name picks
 * a handler here; at each press, that handler passes its own route table to dispatch, which picks
 * the action by the widget's name. The reader supplies the node that answers the first lookup.
 */
#include "game/map/kl_map_manager.h"

#include "engine/core/ref.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_play_music.h"

KLMapManager* KLMapManager::create() { return eng::createWithInit<KLMapManager>(); }

// The returned callback holds a bare this, so the manager must outlive the buttons that keep it.
// An unknown name gives an empty callback.
KLMapManager::ClickCallback KLMapManager::onLocateClickCallback(const std::string& callbackName) {
  using Handler = void (KLMapManager::*)(eng::Ref*);
  static const struct {
    std::string_view name;
    Handler handler;
  } kHandlers[] = {
      {"nextScene", &KLMapManager::nextScene},
      {"ClickSomeBtn", &KLMapManager::ClickSomeBtn},
      {"ClickShanDianBtn", &KLMapManager::ClickShanDianBtn},
      {"ClickPaySuccBtn", &KLMapManager::ClickPaySuccBtn},
      {"ClickAddTiLiBtn", &KLMapManager::ClickAddTiLiBtn},
      {"ClickGuanKaBtn", &KLMapManager::ClickGuanKaBtn},
      {"ClickMenuBtn", &KLMapManager::ClickMenuBtn},
      {"ClickGameBtn", &KLMapManager::ClickGameBtn},
      {"ClickMagicDoorBtn", &KLMapManager::ClickMagicDoorBtn},
  };
  for (const auto& entry : kHandlers)
    if (entry.name == callbackName) return [this, handler = entry.handler](eng::Ref* sender) { (this->*handler)(sender); };
  return {};
}

void KLMapManager::nextScene(eng::Ref*) {}

void KLMapManager::dispatch(eng::Ref* sender, const Route* routes, std::size_t count) {
  if (!kldata::CanClickBtn) return;
  auto* widget = dynamic_cast<eng::Node*>(sender);
  // A sender that is null or not a node counts as having an empty name.
  const std::string& name = widget ? widget->getName() : std::string();
  for (std::size_t i = 0; i < count; ++i) {
    if (routes[i].widget == name) {
      routes[i].action(widget);
      // The first match wins, so a repeated name later in a table is never reached.
      break;
    }
  }
  KLPlayMusic::playEffect(C_EFFECT_BUTTEN);
}

namespace {
KLMapManagerReader* gReader = nullptr;
}  // namespace

KLMapManagerReader* KLMapManagerReader::getInstance() {
  if (!gReader) gReader = new KLMapManagerReader();
  return gReader;
}

// Pointers from an earlier getInstance dangle after this; the next call builds a new reader.
void KLMapManagerReader::purge() {
  delete gReader;
  gReader = nullptr;
}

eng::Node* KLMapManagerReader::createNodeWithDesc(const eng::NodeDesc& desc) {
  KLMapManager* node = KLMapManager::create();
  setPropsWithDesc(node, desc);
  return node;
}
