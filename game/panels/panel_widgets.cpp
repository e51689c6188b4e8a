/*
 * Small helpers that find a named node under a root and change it. Callers need no checks of their
 * own for text, pictures and visibility: a null root or an absent name changes nothing.
 */
#include "game/panels/panel_widgets.h"

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/map/kl_map_scene.h"

namespace klpanels {

using eng::ui::seekNodeByName;

void setText(eng::Node* root, const std::string& name, const std::string& text) {
  eng::Node* node = root ? seekNodeByName(root, name) : nullptr;
  // Layouts use two unrelated label classes, so both are tried; a node of another type is left as
  // it is.
  if (auto* label = dynamic_cast<eng::ui::Text*>(node))
    label->setString(text);
  else if (auto* digits = dynamic_cast<eng::ui::TextBMFont*>(node))
    digits->setString(text);
}

void setPicture(eng::Node* root, const std::string& name, const std::string& frame) {
  // PLIST means the frame name is looked up among loaded sprite sheets, not opened as a file.
  if (auto* image = root ? seekNodeByName<eng::ui::ImageView>(root, name) : nullptr)
    image->loadTexture(frame, eng::ui::TextureResType::PLIST);
}

void setShown(eng::Node* root, const std::string& name, bool shown) {
  if (eng::Node* node = root ? seekNodeByName(root, name) : nullptr) node->setVisible(shown);
}

void styleText(eng::Node* root, const std::string& name) {
  if (root) KLMapScene::AddFontShow(seekNodeByName(root, name));
}

}  // namespace klpanels
