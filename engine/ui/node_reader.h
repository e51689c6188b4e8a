#pragma once
// Builds the node of a custom class named in a layout file. The reader of
// class X is registered with the loader as "XReader".
#include "engine/core/node.h"
#include "engine/formats/layout_doc.h"

namespace eng::ui {

class NodeReader {
 public:
  virtual ~NodeReader() = default;
  // Applies the record's common node properties: name, tag, position,
  // anchor, size, scale, rotation, visibility, colour and opacity.
  virtual void setPropsWithDesc(Node* node, const NodeDesc& desc);
  // The node factory: a new (autoreleased) node for the record.
  virtual Node* createNodeWithDesc(const NodeDesc& desc) = 0;
};

}  // namespace eng::ui
