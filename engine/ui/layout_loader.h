#pragma once
// Builds nodes and timelines from layout files, asked for by the names the
// game uses ("GameCsd/MainScene.csb"; see layoutFileFor for how a name maps
// to our file). Parsed files are kept, so loading a layout again (a shop
// row, a fly-in icon) only builds nodes: up to kDocBudget bytes of files,
// past which the least recently loaded ones no timeline still reads go.
//
// A missing or malformed file logs one line naming it and gives null.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/formats/layout_doc.h"
#include "engine/services/byte_bounded_map.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/timeline.h"

namespace eng::ui {

class LayoutLoader {
 public:
  using ReaderFactory = std::function<NodeReader*()>;

  static LayoutLoader* getInstance();
  static constexpr std::size_t kDocBudget = 4u << 20;

  // The root of a new node tree (autoreleased), or null.
  static Node* createNode(const std::string& name);
  // A new timeline of that file (autoreleased), to run on a root built from
  // it; a file without a timeline gives an empty one. Null when the file is
  // missing or malformed.
  static Timeline* createTimeline(const std::string& name);

  // "KLMapManagerReader" builds the nodes of custom class "KLMapManager".
  // The factory is asked each time such a node is built.
  void registerReader(const std::string& readerName, ReaderFactory factory);
  void unregisterReader(const std::string& readerName);
  NodeReader* findReader(const std::string& readerName) const;

  // The parsed file of a layout name, or null (logged once per call).
  std::shared_ptr<const LayoutDoc> loadDoc(const std::string& name);
  // Forgets the parsed files (when the asset folder changes).
  void clearCache() { docs_.clear(); }
  std::size_t cachedBytes() const { return docs_.bytes(); }
  // Forgets the parsed files and the readers: the state the process starts in.
  void reset() {
    docs_.clear();
    readers_.clear();
  }

 private:
  LayoutLoader() = default;
  std::map<std::string, ReaderFactory> readers_;
  ByteBoundedMap<std::string, std::shared_ptr<const LayoutDoc>> docs_{  // by full path
      kDocBudget, [](const std::shared_ptr<const LayoutDoc>& doc) { return doc.use_count() > 1; }};
};

// Depth-first search from root (root included) for the first node of that
// name or tag; through nested layouts, which are ordinary subtrees.
Node* seekNodeByName(Node* root, const std::string& name);
Node* seekNodeByTag(Node* root, int tag);
template <class T>
T* seekNodeByName(Node* root, const std::string& name) {
  return dynamic_cast<T*>(seekNodeByName(root, name));
}

}  // namespace eng::ui
