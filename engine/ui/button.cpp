/*
 * Builds a push button from up to three picture nodes and a title, all children of one content
 * node, so that one scale zooms them together. Two passes keep it consistent: layoutContent() fits
 * and centres the children after a change of size, insets or picture, and updateLook() chooses the
 * visible picture after a change of state or picture. The content node is made in init(), which
 * has to run before a picture is loaded or a title is asked for.
 */
#include "engine/ui/button.h"

#include "engine/core/actions_basic.h"
#include "engine/ui/pictures.h"
#include "engine/ui/text.h"

namespace eng::ui {

namespace {

// Marks the zoom action, so that a new press state stops the previous zoom and leaves other
// actions on the content node running.
constexpr int kZoomActionTag = 0x5a00;
constexpr float kZoomSeconds = 0.05f;
const Color3B kGreyed{128, 128, 128};

}  // namespace

Button* Button::create(const PictureRef& normal, const PictureRef& pressed, const PictureRef& disabled) {
  Button* button = createWithInit<Button>();
  button->loadTextureNormal(normal);
  button->loadTexturePressed(pressed);
  button->loadTextureDisabled(disabled);
  return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  return create(pictureRef(normal, type), pictureRef(pressed, type), pictureRef(disabled, type));
}

bool Button::init() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setTouchEnabled(true);
  content_ = Node::create();
  content_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // Colour and opacity set on the button have to pass through this node to reach the pictures and
  // the title.
  content_->setCascadeColorEnabled(true);
  content_->setCascadeOpacityEnabled(true);
  addChild(content_);
  return true;
}

void Button::loadTextureNormal(const PictureRef& picture) {
  if (normal_) normal_->removeFromParent();
  normal_ = createWidgetPicture(picture);
  if (normal_) content_->addChild(normal_);
  // Without nine slices the button takes the picture's size. With them, a button already 200 x 50
  // stays so when a 64 x 64 picture arrives. Both branches end in layoutContent(), since
  // setContentSize() calls it.
  if (normal_ && (!scale9_ || getContentSize() == Size::ZERO))
    setContentSize(normal_->getPictureSize());
  else
    layoutContent();
  // The new node has to be hidden or shown, and greyed if need be, to match the present state.
  updateLook();
}

// Unlike the normal picture, this one never changes the button's size; it is stretched to the size
// already there.
void Button::loadTexturePressed(const PictureRef& picture) {
  if (pressed_) pressed_->removeFromParent();
  pressed_ = createWidgetPicture(picture);
  if (pressed_) content_->addChild(pressed_);
  layoutContent();
  updateLook();
}

void Button::loadTextureDisabled(const PictureRef& picture) {
  if (disabled_) disabled_->removeFromParent();
  disabled_ = createWidgetPicture(picture);
  if (disabled_) content_->addChild(disabled_);
  layoutContent();
  updateLook();
}

NineSliceSprite* Button::getPictureRenderer(Look look) const {
  switch (look) {
    case Look::PRESSED: return pressed_;
    case Look::DISABLED: return disabled_;
    case Look::NORMAL: break;
  }
  return normal_;
}

void Button::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  layoutContent();
}

void Button::setCapInsets(const Rect& insets) {
  insets_ = insets;
  layoutContent();
}

void Button::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutContent();
}

// Pictures fill the button; the title sits in its middle.
void Button::layoutContent() {
  // A size can only be recorded, not laid out, until init() has made the content node.
  if (!content_) return;
  const Size& size = getContentSize();
  content_->setContentSize(size);
  content_->setPosition(size.width / 2, size.height / 2);
  for (NineSliceSprite* picture : {normal_, pressed_, disabled_}) {
    if (!picture) continue;
    picture->setCapInsets(scale9_ ? std::optional<Rect>(insets_) : std::nullopt);
    picture->fill(size);
  }
  if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

Text* Button::getTitleRenderer() {
  if (!title_) {
    title_ = Text::create();
    // Order 1 draws the title above the pictures, which are added at the default order, even those
    // loaded later.
    content_->addChild(title_, 1);
    layoutContent();
  }
  return title_;
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }
void Button::setTitleFontName(const std::string& font) { getTitleRenderer()->setFontName(font); }
void Button::setTitleFontSize(float size) { getTitleRenderer()->setFontSize(size); }
void Button::setTitleColor(const Color3B& color) { getTitleRenderer()->setTextColor(Color4B(color, 255)); }

void Button::setTitle(const std::string& text, const TextStyle& style) {
  Text* title = getTitleRenderer();
  title->setStyle(style);
  title->setString(text);
}

void Button::onPressStateChanged() {
  updateLook();
  content_->stopActionByTag(kZoomActionTag);
  // With a zoom scale of 0.1 the content goes to 1.1 while held and back to 1 on release.
  const float scale = pressedAction_ && isHighlighted() ? 1 + zoomScale_ : 1;
  // With the pressed action off, or the button not running, the scale is set at once, which also
  // ends a zoom stopped halfway.
  if (!pressedAction_ || !isRunning()) {
    content_->setScale(scale);
    return;
  }
  Action* zoom = ScaleTo::create(kZoomSeconds, scale);
  zoom->setTag(kZoomActionTag);
  content_->runAction(zoom);
}

void Button::onBrightChanged() { updateLook(); }

void Button::updateLook() {
  // Disabled or dimmed wins over pressed, so a held button that gets disabled changes its look at
  // once.
  look_ = !isEnabled() || !isBright() ? Look::DISABLED : isHighlighted() ? Look::PRESSED : Look::NORMAL;
  // A missing pressed or disabled picture falls back to the normal one; when that is missing too,
  // no picture is visible.
  Node* shown = look_ == Look::PRESSED && pressed_ ? pressed_ : look_ == Look::DISABLED && disabled_ ? disabled_ : normal_;
  for (NineSliceSprite* picture : {normal_, pressed_, disabled_})
    if (picture) picture->setVisible(picture == shown);
  // White takes the grey off again once the button is enabled or gains a disabled picture.
  if (normal_) normal_->setColor(look_ == Look::DISABLED && !disabled_ ? kGreyed : Color3B::WHITE);
}

}  // namespace eng::ui
