/*
 * Resolves slash-separated names by recursive, backtracking search; the caller's predicate is
 * asked only about nodes matching the last segment, and the shown variant passes the visibility
 * walk as that predicate.
 */
#include "engine/core/node_path.h"

#include "engine/core/node.h"

namespace eng {
namespace {

std::string_view firstSegment(std::string_view path, std::string_view& rest) {
  const size_t slash = path.find('/');
  rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Without a slash the count is npos, so the whole path is the segment.
  return path.substr(0, slash);
}

// Every descendant of `from` named like the path's first segment is tried in
// order; the rest of the path continues below it.
Node* findBelow(const Node* from, std::string_view path, const std::function<bool(const Node*)>& accept) {
  std::string_view rest;
  const std::string_view name = firstSegment(path, rest);
  if (name.empty()) return nullptr;
  for (Node* child : from->getChildren()) {
    if (child->getName() == name) {
      if (rest.empty()) {
        if (accept(child)) return child;
      } else if (Node* found = findBelow(child, rest, accept)) {
        return found;
      }
    }
    // Runs even when this child matched: for "a/b", an "a" lacking "b" may hold another "a" that
    // has one.
    if (Node* found = findBelow(child, path, accept)) return found;
  }
  return nullptr;
}

}  // namespace

Node* findByPath(Node* root, std::string_view path, const std::function<bool(const Node*)>& accept) {
  return root ? findBelow(root, path, accept) : nullptr;
}

Node* findShownByPath(Node* root, std::string_view path) { return findByPath(root, path, isShown); }

// Null counts as shown, since the loop never runs.
bool isShown(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

Vec2 worldCentre(const Node* node) {
  const Size& size = node->getContentSize();
  // The midpoint is in the node's own space: 100 by 40 gives (50, 20) before conversion.
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

}  // namespace eng
