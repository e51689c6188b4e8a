#pragma once
// How a stage goes back to the world map. The map lives above play/: it installs how a new one
// is made and how the live one is found as the program starts, and a stage reaches it as the
// panels do, as a scene that shows them (KLPanelHost), to show the rewards arriving and the
// guide walking on after a win. Nothing of play/ includes the map.
class KLPanelHost;
namespace eng {
class Scene;
}

namespace klplay {

// A new map scene, to replace a stage with.
eng::Scene* newMapScene();
// The live map, or null.
KLPanelHost* liveMap();
// Installed once by the map, which also becomes the first scene panels are shown on
// (KLPanelHost::current). True, so that a file can install it in a constant's initialiser.
bool installMap(eng::Scene* (*newScene)(), KLPanelHost* (*live)());

}  // namespace klplay
