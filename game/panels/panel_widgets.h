#pragma once
// What every panel does to a freshly loaded layout (the buttons' press zoom and the labels'
// style; klpanels::SetBtnPressAnimation, AddFontShow and SetTextShow are these), and the
// lookups the panels share: a widget found by name below a layout root, given a text, a
// picture from the atlases or a visibility. A name the layout lacks is left alone.
#include <string>

namespace eng {
class Node;
}

namespace klpanels {

// The pressed zoom of every button widget from the node down.
void SetBtnPressAnimation(eng::Node* node);
// The glow, outline and shadow of a text label; anything else (null too) is left alone.
void AddFontShow(eng::Node* node);
// That style on every text from the node down, except inside the scrolling map.
void SetTextShow(eng::Node* node);

// A text label or a bitmap-font label.
void setText(eng::Node* root, const std::string& name, const std::string& text);
// An image view, from a sprite frame.
void setPicture(eng::Node* root, const std::string& name, const std::string& frame);
void setShown(eng::Node* root, const std::string& name, bool shown);
// AddFontShow on the label of that name.
void styleText(eng::Node* root, const std::string& name);
// A floating notice ("体力已满！", "金币不足！"): drawn above everything of its panel, in the
// notices' yellow with a dark outline that reads on any background.
void styleNotice(eng::Node* notice);
// Keeps a label across inside `box`, a node of the same parent: scaled down when it is wider
// than the box less a margin on each side, moved a margin in when it reaches past an edge.
void fitInside(eng::Node* label, const eng::Node* box);

}  // namespace klpanels
