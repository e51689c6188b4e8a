// The map's layout files as the engine's parser reads them, with nested layouts looked through,
// so that tests can ask for a widget the way the game does: by name anywhere in a file, or by a
// path of direct children ("ProjectNode_3/MenuBackImage/Image_9").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/layout_doc.h"

namespace gbtest {

// The layout files the map side loads, by the names the game asks for.
const std::vector<std::string>& mapLayoutNames();

class LayoutTree {
 public:
  // Parses a file (and, on demand, the files it nests); a parse error fails the current test.
  const eng::LayoutDoc* doc(const std::string& gameName);

  // The children a node shows when built: a nested layout shows its file's root children.
  const std::vector<eng::NodeDesc>& childrenOf(const eng::NodeDesc& node);

  // The first node of that name, depth first, looking into nested files; null when none.
  const eng::NodeDesc* findAnywhere(const eng::NodeDesc& root, const std::string& name);
  // The first path element anywhere, the others as direct children; null when broken.
  const eng::NodeDesc* findPath(const eng::NodeDesc& root, const std::string& path);
  int countNamed(const eng::NodeDesc& root, const std::string& name);

  // Every node of the file and of the files it nests, with the chain of its ancestors
  // (outermost first), the file it is written in and whether a KLMapManager encloses it there.
  struct Visit {
    const eng::NodeDesc& node;
    const std::string& file;
    bool handlerInFile;
  };
  void forEach(const std::string& gameName, const std::function<void(const Visit&)>& visit);

 private:
  void walk(const eng::NodeDesc& node, const std::string& file, bool handler,
            const std::function<void(const Visit&)>& visit);
  std::map<std::string, std::unique_ptr<eng::LayoutDoc>> docs_;
  std::vector<eng::NodeDesc> none_;
};

}  // namespace gbtest
