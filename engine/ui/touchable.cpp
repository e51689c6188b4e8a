/*
 * Looks a path up twice at most: first for a widget whose centre a finger can reach, then, only if
 * that fails and the caller passed `why`, for one that is merely shown. The second result picks
 * the wording of the reason and never becomes the return value.
 */
#include "engine/ui/touchable.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/node_path.h"
#include "engine/ui/layout.h"

namespace eng::ui {

Node* findTouchable(Node* scene, const Size& screen, const std::string& path, std::string* why) {
  // Edges count as on screen: at width 480, x = 480 passes and 480.5 does not.
  auto onScreen = [&](Vec2 at) { return at.x >= 0 && at.y >= 0 && at.x <= screen.width && at.y <= screen.height; };
  if (Node* found = findByPath(scene, path, [&](const Node* n) {
        const Vec2 at = worldCentre(n);
        return isShown(n) && onScreen(at) && insideClippingAncestors(n, at);
      }))
    return found;
  if (why) {
    const Node* shown = findShownByPath(scene, path);
    if (!shown) {
      *why = "no widget \"" + path + "\" is shown";
    } else {
      const Vec2 at = worldCentre(shown);
      char where[64];
      std::snprintf(where, sizeof where, "(%.0f, %.0f)", at.x, at.y);
      *why = "\"" + path + (onScreen(at) ? "\" is clipped away, at " + std::string(where) +
                                               ": outside the part its scroll view shows"
                                         : "\" is off the screen, at " + std::string(where));
    }
  }
  return nullptr;
}

}  // namespace eng::ui
