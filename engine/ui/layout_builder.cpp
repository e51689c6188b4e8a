/*
 * Turns a parsed layout document into a live node tree. buildFile() loads a document and hands its
 * root to buildNode(), which makes the node for its kind, applies the common properties, binds its
 * callback and recurses into the children; a nested layout re-enters buildFile() from within that
 * recursion. Two stacks follow the recursion: files_ names the layouts being built, for warnings
 * and to detect self-inclusion, and handlers_ holds the enclosing callback handlers, across nested
 * files too. A node that cannot be made is replaced by an empty one, so its children and its place
 * survive.
 */
#include "engine/ui/layout_builder.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/formats/layout_name.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/pictures.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace eng::ui {

namespace {

Color3B color3(const Rgba8& c) { return {c.r, c.g, c.b}; }
Color4B color4(const Rgba8& c) { return {c.r, c.g, c.b, c.a}; }

Rect rect(const Rect2F& r) { return {r.x, r.y, r.width, r.height}; }

std::string number(float v) {
  char text[32];
  // "%g" drops trailing zeros, so warnings read 12 or 0.5 instead of 12.000000.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

ScrollView::Direction scrollDirection(ScrollDirection d) {
  switch (d) {
    case ScrollDirection::Horizontal: return ScrollView::Direction::HORIZONTAL;
    case ScrollDirection::Both: return ScrollView::Direction::BOTH;
    case ScrollDirection::Vertical: break;
  }
  return ScrollView::Direction::VERTICAL;
}

}  // namespace

// Runs on a finished node, so the description overrides what creation chose, such as a button's
// middle anchor. Only the size is optional: without one the node keeps what it has, for an image
// the size of its picture.
void applyNodeProperties(Node* node, const NodeDesc& desc) {
  node->setName(desc.name);
  node->setTag(desc.tag);
  node->setAnchorPoint({desc.anchor.x, desc.anchor.y});
  if (desc.size) node->setContentSize({desc.size->width, desc.size->height});
  node->setPosition(desc.position.x, desc.position.y);
  node->setScaleX(desc.scale.x);
  node->setScaleY(desc.scale.y);
  node->setRotationSkewX(desc.rotation.x);
  node->setRotationSkewY(desc.rotation.y);
  node->setVisible(desc.visible);
  node->setLocalZOrder(desc.zOrder);
  node->setColor(color3(desc.color));
  node->setOpacity(desc.opacity);
  // A faded or tinted panel fades and tints everything in it.
  node->setCascadeOpacityEnabled(true);
  node->setCascadeColorEnabled(true);
}

void NodeReader::setPropsWithDesc(Node* node, const NodeDesc& desc) { applyNodeProperties(node, desc); }

Node* LayoutBuilder::build(const std::string& name) { return buildFile(name, nullptr); }

// The innermost open layout is the one named, so the position has to come from a description in
// that file.
void LayoutBuilder::warn(const NodeDesc& desc, const std::string& what) const {
  log(LogLevel::Warn, "layout", "%s:%d:%d: %s", files_.empty() ? "?" : files_.back().c_str(), desc.sourcePosition.line,
      desc.sourcePosition.column, what.c_str());
}

Node* LayoutBuilder::buildFile(const std::string& name, const NodeDesc* placeholder) {
  const std::string file = layoutFileFor(name);
  // Only a nested request can close a circle. If a includes b and b includes a, files_ holds a and
  // b when a comes up again, and the warning points at the placeholder in b.
  if (placeholder && std::find(files_.begin(), files_.end(), file) != files_.end()) {
    warn(*placeholder, "layout \"" + name + "\" includes itself");
    return nullptr;
  }
  std::shared_ptr<const LayoutDoc> doc = loader_.loadDoc(name);
  if (!doc) return nullptr;
  // Pushed before the tree is built, so that nested layouts and warnings inside it see this file,
  // and popped before returning to the including one.
  files_.push_back(file);
  Node* root = buildNode(doc->root);
  files_.pop_back();
  // A nested layout runs its own timeline over and over where it is placed
  // (the caller then applies the placeholder's keys to its root).
  if (placeholder && doc->timeline && doc->timeline->duration > 0) {
    // This pointer shares ownership of the whole document while pointing at its timeline, so the
    // document outlives this function for as long as the timeline holds it.
    Timeline* timeline = Timeline::create(std::shared_ptr<const TimelineDesc>(doc, &*doc->timeline));
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  return root;
}

Node* LayoutBuilder::buildNode(const NodeDesc& desc) {
  // The count runs on through nested files, where a placeholder and the root it loads count as
  // two. The equality test warns once, at the node that reaches the limit.
  if (++built_ == kMaxBuiltNodes) warn(desc, "more than " + std::to_string(kMaxBuiltNodes) + " nodes; the rest is left out");
  // With a limit of 3, two nodes would be built and the third would come out empty, without
  // properties or children. It is still a real node, so the caller can add it to its parent.
  if (built_ >= kMaxBuiltNodes) return Node::create();
  Node* node = makeNode(desc);
  if (!node) node = Node::create();
  // For a nested layout this is the second pass over the same root: its own description was
  // applied inside buildFile(), and the placeholder's now replaces it. The root keeps its own size
  // if the placeholder gives none.
  applyNodeProperties(node, desc);
  if (auto* widget = dynamic_cast<Widget*>(node)) {
    // A scroll view exists to be dragged.
    if (!dynamic_cast<ScrollView*>(widget)) widget->setTouchEnabled(desc.touchEnabled);
    // Bound before this node joins handlers_, so a custom widget's own callback is looked up in an
    // enclosing handler, never in itself.
    bindCallback(widget, desc);
  }
  auto* handler = dynamic_cast<CallbackHandler*>(node);
  // Visible to the children only: the matching pop below restores the outer handler for the
  // siblings that follow.
  if (handler) handlers_.push_back(handler);
  for (const NodeDesc& child : desc.children) node->addChild(buildNode(child));
  if (handler) handlers_.pop_back();
  return node;
}

// Asks only the innermost handler; when that returns an empty callable, the outer ones are not
// tried.
void LayoutBuilder::bindCallback(Widget* widget, const NodeDesc& desc) {
  if (!desc.callback || handlers_.empty()) return;
  CallbackHandler* handler = handlers_.back();
  const std::string& name = desc.callback->name;
  switch (desc.callback->kind) {
    case CallbackKind::Click:
      if (auto callback = handler->onLocateClickCallback(name)) widget->addClickEventListener(std::move(callback));
      break;
    case CallbackKind::Touch:
      if (auto callback = handler->onLocateTouchCallback(name)) widget->addTouchEventListener(std::move(callback));
      break;
    case CallbackKind::Event:
      if (auto callback = handler->onLocateEventCallback(name))
        widget->addTouchEventListener(
            [callback](Ref* sender, TouchEventType type) { callback(sender, static_cast<int>(type)); });
      break;
  }
}

// Tells whether the insets can be used, warning when they can't. A missing picture passes, since
// there is nothing to slice and a button may lack its pressed or disabled one.
bool LayoutBuilder::insetsFit(const NodeDesc& desc, const Rect& insets, const NineSliceSprite* picture,
                              const PictureRef& ref) const {
  if (!picture || picture->insetsFit(insets)) return true;
  const Size size = picture->getPictureSize();
  warn(desc, "capInsets [" + number(insets.origin.x) + ", " + number(insets.origin.y) + ", " +
                 number(insets.size.width) + ", " + number(insets.size.height) + "] reach outside picture \"" +
                 ref.name + "\" (" + number(size.width) + " x " + number(size.height) + "); it stretches whole");
  return false;
}

// A class "Foo" is made by the reader registered as "FooReader". The reader only has to create the
// node, since buildNode() applies the common properties and adds the children afterwards.
Node* LayoutBuilder::makeCustom(const NodeDesc& desc) {
  const std::string readerName = desc.customClass + "Reader";
  NodeReader* reader = loader_.findReader(readerName);
  if (!reader) {
    warn(desc, "no reader \"" + readerName + "\" registered for class \"" + desc.customClass + "\"");
    return nullptr;
  }
  return reader->createNodeWithDesc(desc);
}

Node* LayoutBuilder::makeNested(const NodeDesc& desc) {
  // Passing the description marks the request as nested, which turns on the self-inclusion check
  // and the looping timeline.
  return buildFile(std::get<NestedDesc>(desc.detail).file, &desc);
}

// The kind and the type held in desc.detail have to agree, as std::get throws on a mismatch. A
// null result is allowed, and buildNode() puts an empty node in its place.
Node* LayoutBuilder::makeNode(const NodeDesc& desc) {
  switch (desc.kind) {
    case NodeKind::Node:
      // A custom class is honoured for this kind only; the other kinds ignore it.
      return desc.customClass.empty() ? Node::create() : makeCustom(desc);
    case NodeKind::Layer:
      return Layer::create();
    case NodeKind::Panel: {
      const auto& d = std::get<PanelDesc>(desc.detail);
      Layout* panel = Layout::create();
      panel->setClippingEnabled(d.clipping);
      if (d.background) panel->setBackGroundColor(color4(*d.background));
      return panel;
    }
    case NodeKind::Sprite:
      return createPictureSprite(std::get<SpriteDesc>(desc.detail).picture);
    case NodeKind::Image: {
      const auto& d = std::get<ImageDesc>(desc.detail);
      ImageView* image = ImageView::create(d.picture);
      // Insets that don't fit are dropped and slicing stays off, so the picture is stretched
      // whole.
      if (d.capInsets && insetsFit(desc, rect(*d.capInsets), image->getRenderer(), d.picture)) {
        image->setCapInsets(rect(*d.capInsets));
        image->setScale9Enabled(true);
      }
      return image;
    }
    case NodeKind::Button: {
      const auto& d = std::get<ButtonDesc>(desc.detail);
      Button* button = Button::create(d.normal, d.pressed, d.disabled);
      if (d.capInsets) {
        const Rect insets = rect(*d.capInsets);
        // One set of insets serves all three pictures, so a single misfit turns slicing off for
        // the whole button. The check stops at the first misfit, which gives one warning.
        if (insetsFit(desc, insets, button->getPictureRenderer(Button::Look::NORMAL), d.normal) &&
            insetsFit(desc, insets, button->getPictureRenderer(Button::Look::PRESSED), d.pressed) &&
            insetsFit(desc, insets, button->getPictureRenderer(Button::Look::DISABLED), d.disabled)) {
          button->setCapInsets(insets);
          button->setScale9Enabled(true);
        }
      }
      // A button with neither text nor font gets no title node, as setTitle() would create one.
      if (!d.title.empty() || !d.titleStyle.font.empty()) button->setTitle(d.title, d.titleStyle);
      button->setEnabled(d.enabled);
      button->setBright(d.bright);
      return button;
    }
    case NodeKind::Text: {
      const auto& d = std::get<TextDesc>(desc.detail);
      Text* text = Text::create(d.text, d.style.font, d.style.fontSize);
      text->setStyle(d.style);
      text->setTextHorizontalAlignment(d.hAlign);
      text->setTextVerticalAlignment(d.vAlign);
      if (desc.size) text->setTextAreaSize({desc.size->width, desc.size->height});
      return text;
    }
    case NodeKind::BitmapText: {
      const auto& d = std::get<BitmapTextDesc>(desc.detail);
      return TextBMFont::create(d.text, d.fontFile);
    }
    case NodeKind::LoadingBar: {
      const auto& d = std::get<LoadingBarDesc>(desc.detail);
      LoadingBar* bar = LoadingBar::create(d.picture, d.percent);
      bar->setDirection(d.direction == BarDirection::RightToLeft ? LoadingBar::Direction::RIGHT
                                                                 : LoadingBar::Direction::LEFT);
      return bar;
    }
    case NodeKind::ScrollView: {
      const auto& d = std::get<ScrollViewDesc>(desc.detail);
      ScrollView* view = ScrollView::create();
      view->setDirection(scrollDirection(d.direction));
      view->setBounceEnabled(d.bounce);
      view->setClippingEnabled(d.clipping);
      if (desc.size) view->setContentSize({desc.size->width, desc.size->height});
      view->setInnerContainerSize({d.innerSize.width, d.innerSize.height});
      return view;
    }
    case NodeKind::Particle:
      return createParticleNode(std::get<ParticleDesc>(desc.detail).file);
    case NodeKind::Nested:
      return makeNested(desc);
  }
  return nullptr;
}

}  // namespace eng::ui
