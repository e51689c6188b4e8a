/*
 * Names the runtime class of what a scene shows, looking through a plain Scene to its last child.
 */
#include "engine/platform/scene_class.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/scene.h"

namespace eng::platform {

std::string shownSceneClass(const Scene* scene) {
  if (!scene) return "none";
  const Node* shown = scene;
  if (typeid(*scene) == typeid(Scene) && !scene->getChildren().empty()) shown = scene->getChildren().back();
  int status = 0;
  // The demangler allocates its result with malloc, so free is the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*shown).name(), nullptr, nullptr, &status),
                                             std::free);
  return status == 0 ? name.get() : typeid(*shown).name();
}

}  // namespace eng::platform
