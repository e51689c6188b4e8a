#pragma once
// The plain widgets the stage editor and the test-play HUD are made of: outlined labels
// anchored at their lower-left corner, and buttons that act when the finger is lifted.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace editor_ui {

inline constexpr const char* kFont = "DFPHaiBaoW12-GB.ttf";
inline constexpr float kFontSize = 18;
inline constexpr eng::Color4B kOutline{60, 30, 10, 255};

// A display text given in GBK, as UTF-8.
std::string utf8(const char* gbk);

eng::ui::Text* makeLabel(float x, float y, float size = kFontSize);

// Runs on touch ended, given the button.
using OnRelease = std::function<void(eng::ui::Button* sender)>;

// A button named `name`.
eng::ui::Button* makeButton(const std::string& picture, const std::string& name, const eng::Vec2& at,
                            OnRelease onRelease);
// A "temp.png" button with a title in the editor's font.
eng::ui::Button* makeTitledButton(const std::string& title, float titleSize, const std::string& name,
                                  const eng::Vec2& at, OnRelease onRelease);

}  // namespace editor_ui
