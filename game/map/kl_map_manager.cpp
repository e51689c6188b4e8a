#include "game/map/kl_map_manager.h"

#include "engine/core/ref.h"

KLMapManager* KLMapManager::create() { return eng::createWithInit<KLMapManager>(); }

KLMapManager::ClickCallback KLMapManager::onLocateClickCallback(const std::string& callbackName) {
  if (callbackName == "nextScene") return [this](eng::Ref* sender) { nextScene(sender); };
  return {};
}

void KLMapManager::nextScene(eng::Ref*) {}

namespace {
KLMapManagerReader* gReader = nullptr;
}  // namespace

KLMapManagerReader* KLMapManagerReader::getInstance() {
  if (!gReader) gReader = new KLMapManagerReader();
  return gReader;
}

void KLMapManagerReader::purge() {
  delete gReader;
  gReader = nullptr;
}

eng::Node* KLMapManagerReader::createNodeWithDesc(const eng::NodeDesc& desc) {
  KLMapManager* node = KLMapManager::create();
  setPropsWithDesc(node, desc);
  return node;
}
