/*
 * Resolves layout names to parsed documents and makes nodes and timelines from them. loadDoc turns
 * a name into a full path, looks that up in docs_ and parses only on a miss; createTimeline calls
 * it directly, while createNode hands the shared loader to a LayoutBuilder that lives for one
 * call. The readers are a separate table. The seek functions walk built trees and use no loader
 * state.
 */
#include "engine/ui/layout_loader.h"

#include "engine/formats/layout_name.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/ui/layout_builder.h"

namespace eng::ui {

LayoutLoader* LayoutLoader::getInstance() {
  static LayoutLoader loader;
  return &loader;
}

void LayoutLoader::registerReader(const std::string& readerName, ReaderFactory factory) {
  readers_[readerName] = std::move(factory);
}

void LayoutLoader::unregisterReader(const std::string& readerName) { readers_.erase(readerName); }

NodeReader* LayoutLoader::findReader(const std::string& readerName) const {
  // Calling an empty std::function would throw, so a reader registered without a factory counts as
  // unknown.
  auto it = readers_.find(readerName);
  return it == readers_.end() || !it->second ? nullptr : it->second();
}

std::shared_ptr<const LayoutDoc> LayoutLoader::loadDoc(const std::string& name) {
  const std::string file = layoutFileFor(name);
  if (!files::isFileExist(file)) {
    log(LogLevel::Warn, "layout", "%s: no such layout file (for \"%s\")", file.c_str(), name.c_str());
    return nullptr;
  }
  const std::string path = files::fullPathForFilename(file);
  // Keyed by full path, so names that resolve to the same file share one entry. Failures are not
  // kept: a malformed file is read, parsed and logged again on the next request.
  if (const auto* kept = docs_.find(path)) return *kept;
  const std::string bytes = files::getStringFromFile(path);
  Parsed<LayoutDoc> parsed = parseLayoutDoc(bytes, file);
  if (!parsed) {
    log(LogLevel::Warn, "layout", "%s", parsed.error().c_str());
    return nullptr;
  }
  auto doc = std::make_shared<const LayoutDoc>(std::move(parsed).value());
  docs_.insert(path, doc, bytes.size());
  return doc;
}

Node* LayoutLoader::createNode(const std::string& name) {
  LayoutLoader* loader = getInstance();
  return LayoutBuilder(*loader).build(name);
}

Timeline* LayoutLoader::createTimeline(const std::string& name) {
  std::shared_ptr<const LayoutDoc> doc = getInstance()->loadDoc(name);
  if (!doc) return nullptr;
  if (!doc->timeline) return Timeline::create(std::make_shared<const TimelineDesc>());
  // This pointer aims at the timeline inside doc but shares doc's ownership. While it is held, the
  // document stays alive and its use count stays above 1, which docs_ takes as in use.
  return Timeline::create(std::shared_ptr<const TimelineDesc>(doc, &*doc->timeline));
}

Node* seekNodeByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  for (Node* child : root->getChildren())
    if (Node* found = seekNodeByName(child, name)) return found;
  return nullptr;
}

Node* seekNodeByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (Node* child : root->getChildren())
    if (Node* found = seekNodeByTag(child, tag)) return found;
  return nullptr;
}

}  // namespace eng::ui
