/*
 * Styles the widgets of a loaded layout and fills them by name. The tree walks visit a node and
 * then its children, while the named setters look up one widget and check its type before touching
 * it, so a missing name or a widget of another kind changes nothing. The fitting helper works on
 * bounding boxes in the parent's coordinates, which is why label and box must share a parent.
 */
#include "game/panels/panel_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace klpanels {

using eng::ui::seekNodeByName;

void SetBtnPressAnimation(eng::Node* node) {
  if (!node) return;
  if (auto* button = dynamic_cast<eng::ui::Button*>(node)) button->setPressedActionEnabled(true);
  for (eng::Node* child : node->getChildren()) SetBtnPressAnimation(child);
}

// The cast gives null for a null node as well as for another type, so callers can pass a lookup's
// result unchecked.
void AddFontShow(eng::Node* node) {
  auto* text = dynamic_cast<eng::ui::Text*>(node);
  if (!text) return;
  text->enableGlow({255, 127, 0, 255});
  text->enableOutline({125, 40, 0, 70}, 1);
  text->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
}

void SetTextShow(eng::Node* node) {
  if (!node) return;
  AddFontShow(node);
  // The name is tested on children only: the walk stops above Node_MainMap and its whole subtree,
  // but a walk started at that node would style it.
  for (eng::Node* child : node->getChildren())
    if (child->getName() != "Node_MainMap") SetTextShow(child);
}

void setText(eng::Node* root, const std::string& name, const std::string& text) {
  eng::Node* node = root ? seekNodeByName(root, name) : nullptr;
  if (auto* label = dynamic_cast<eng::ui::Text*>(node))
    label->setString(text);
  else if (auto* digits = dynamic_cast<eng::ui::TextBMFont*>(node))
    digits->setString(text);
}

void setPicture(eng::Node* root, const std::string& name, const std::string& frame) {
  if (auto* image = root ? seekNodeByName<eng::ui::ImageView>(root, name) : nullptr)
    image->loadTexture(frame, eng::ui::TextureResType::PLIST);
}

void setShown(eng::Node* root, const std::string& name, bool shown) {
  if (eng::Node* node = root ? seekNodeByName(root, name) : nullptr) node->setVisible(shown);
}

void styleText(eng::Node* root, const std::string& name) {
  if (root) AddFontShow(seekNodeByName(root, name));
}

void styleNotice(eng::Node* notice) {
  constexpr int kNoticeZ = 1000;
  auto* text = dynamic_cast<eng::ui::Text*>(notice);
  if (!text) return;
  text->setTextColor({255, 224, 74, 255});
  text->enableOutline({106, 42, 16, 255}, 3);
  text->setLocalZOrder(kNoticeZ);
}

void fitInside(eng::Node* label, const eng::Node* box) {
  constexpr float kMargin = 4;
  if (!label || !box) return;
  const eng::Rect room = box->getBoundingBox();
  const float widest = room.size.width - 2 * kMargin;
  eng::Rect r = label->getBoundingBox();
  // The second test matters for a box narrower than its two margins: widest is then negative, and
  // a label of width 0 would be divided by zero.
  if (r.size.width > widest && r.size.width > 0) {
    // Both axes take the same factor, so the label keeps its proportions. In a box 100 wide,
    // widest is 92, and a label 184 wide goes from scale 1 to 0.5.
    label->setScale(label->getScaleX() * widest / r.size.width, label->getScaleY() * widest / r.size.width);
    // Measured again because scaling moves the edges about the anchor point, and the shift below
    // needs the new ones.
    r = label->getBoundingBox();
  }
  // A label is moved only once it crosses the edge itself, but then it lands a margin inside: with
  // the box ending at 100 and the label at 110, it moves 14 left and ends at 96.
  if (r.getMaxX() > room.getMaxX())
    label->setPositionX(label->getPositionX() - (r.getMaxX() - (room.getMaxX() - kMargin)));
  else if (r.getMinX() < room.getMinX())
    label->setPositionX(label->getPositionX() + (room.getMinX() + kMargin - r.getMinX()));
}

}  // namespace klpanels
