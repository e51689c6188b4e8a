#pragma once
// Turns a parsed layout file into nodes: one node per record, the kind's
// widget, callbacks bound through the nearest enclosing callback handler,
// nested files built in place.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/formats/layout_doc.h"
#include "engine/ui/callback_handler.h"
#include "engine/ui/nine_slice_sprite.h"

namespace eng::ui {

class LayoutLoader;

// Nodes one createNode builds at most, nested files included: layouts that
// nest each other many times over stop there instead of exhausting memory.
inline constexpr int kMaxBuiltNodes = 100000;

// Name, tag, position, anchor, size, scale, rotation, visibility, colour and
// opacity of the record; z-order takes effect when the node is added.
void applyNodeProperties(Node* node, const NodeDesc& desc);

class LayoutBuilder {
 public:
  explicit LayoutBuilder(LayoutLoader& loader) : loader_(loader) {}
  // The tree of the layout `name` (already known to parse), or null.
  Node* build(const std::string& name);

 private:
  Node* buildFile(const std::string& name, const NodeDesc* placeholder);
  Node* buildNode(const NodeDesc& desc);
  Node* makeNode(const NodeDesc& desc);
  Node* makeCustom(const NodeDesc& desc);
  Node* makeNested(const NodeDesc& desc);
  void bindCallback(Widget* widget, const NodeDesc& desc);
  // Whether the record's nine-slice insets lie inside the picture; when
  // not, says so and the picture stretches whole.
  bool insetsFit(const NodeDesc& desc, const Rect& insets, const NineSliceSprite* picture, const PictureRef& ref) const;
  void warn(const NodeDesc& desc, const std::string& what) const;

  LayoutLoader& loader_;
  std::vector<std::string> files_;            // layout files being built, outermost first
  std::vector<CallbackHandler*> handlers_;    // enclosing custom nodes, innermost last
  int built_ = 0;
};

}  // namespace eng::ui
