#pragma once
// The class of the scene a player sees, by name ("KLMapScene"): a scene made
// by a createScene shows the layer it holds. For the program's summary line
// and the page's tests.
#include <string>

namespace eng {
class Scene;
}

namespace eng::platform {

// "none" without a scene.
std::string shownSceneClass(const Scene* scene);

}  // namespace eng::platform
