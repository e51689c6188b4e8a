#pragma once
// A push button: normal, pressed and disabled pictures and a title. While a
// touch holds it down it shows the pressed picture and, with the pressed
// action on, zooms its pictures and title by the zoom scale. A disabled or
// dimmed (not bright) button shows the disabled picture, or the normal one
// greyed when it has none; a disabled button takes no touches. The pictures
// fill the button, stretched by nine slices when they are on (loading a
// normal picture then keeps the button's size, once it has one).
#include <string>

#include "engine/formats/layout_doc.h"
#include "engine/ui/nine_slice_sprite.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Text;

class Button : public Widget {
 public:
  enum class Look { NORMAL, PRESSED, DISABLED };

  Button() = default;  // use create()
  bool init() override;

  // Empty pressed / disabled pictures fall back as described above.
  static Button* create(const PictureRef& normal, const PictureRef& pressed = {}, const PictureRef& disabled = {});
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);

  void loadTextureNormal(const PictureRef& picture);
  void loadTexturePressed(const PictureRef& picture);
  void loadTextureDisabled(const PictureRef& picture);
  // The picture node of that look, or null when the button has none.
  NineSliceSprite* getPictureRenderer(Look look) const;

  // Nine-slice stretching of all three pictures with the insets of
  // NineSliceSprite (a zero rectangle, the default, stretches them whole).
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& font);
  void setTitleFontSize(float size);
  void setTitleColor(const Color3B& color);
  // Text and whole style at once.
  void setTitle(const std::string& text, const TextStyle& style);
  // The title label, created on first use.
  Text* getTitleRenderer();

  void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  // Pressed, the content grows to 1 + zoomScale.
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }

  Look getLook() const { return look_; }
  // The pictures and the title, scaled together by the pressed zoom.
  Node* getContentNode() const { return content_; }

  void setContentSize(const Size& size) override;

 protected:
  void onPressStateChanged() override;
  void onBrightChanged() override;

 private:
  void updateLook();
  void layoutContent();

  Node* content_ = nullptr;
  NineSliceSprite* normal_ = nullptr;  // picture nodes inside content_, or null
  NineSliceSprite* pressed_ = nullptr;
  NineSliceSprite* disabled_ = nullptr;
  bool scale9_ = false;
  Rect insets_;
  Text* title_ = nullptr;
  bool pressedAction_ = false;
  float zoomScale_ = 0.1f;
  Look look_ = Look::NORMAL;
};

}  // namespace eng::ui
