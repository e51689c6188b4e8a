/*
 * Builds the labels and buttons of the editor screens and converts their GBK texts. A titled
 * button is made by makeButton and then given its title, so both kinds share one touch handler.
 * The functions return the widgets without a parent: the caller adds them to a node.
 */
#include "game/editor/editor_widgets.h"

#include "game/data/kl_base_tools.h"

namespace editor_ui {

namespace {
const char* const kButtonPicture = "temp.png";
}  // namespace

std::string utf8(const char* gbk) {
  // The conversion works in place, so it needs a string of its own rather than the literal.
  std::string text = gbk;
  KLBaseTools::GBKToUTF8(text);
  return text;
}

// Outlined so that it stands out on any background.
eng::ui::Text* makeLabel(float x, float y, float size) {
  auto* label = eng::ui::Text::create("", kFont, size);
  label->enableOutline(kOutline, 1);
  label->setAnchorPoint(eng::Vec2(0, 0));
  label->setPosition(x, y);
  return label;
}

eng::ui::Button* makeButton(const std::string& picture, const std::string& name, const eng::Vec2& at,
                            OnRelease onRelease) {
  auto* button = eng::ui::Button::create(picture);
  button->setName(name);
  button->setPosition(at);
  button->addTouchEventListener([button, onRelease = std::move(onRelease)](eng::Ref*, eng::ui::TouchEventType type) {
    // Other touch events are ignored, so pressing alone does nothing.
    if (type == eng::ui::TouchEventType::ENDED) onRelease(button);
  });
  return button;
}

eng::ui::Button* makeTitledButton(const std::string& title, float titleSize, const std::string& name,
                                  const eng::Vec2& at, OnRelease onRelease) {
  auto* button = makeButton(kButtonPicture, name, at, std::move(onRelease));
  button->setTitleFontName(kFont);
  button->setTitleFontSize(titleSize);
  button->setTitleText(title);
  return button;
}

}  // namespace editor_ui
