#pragma once
// A node that shows one sprite frame: a picture file, a rectangle of a
// texture, or a frame of an atlas. Its content size is the frame's untrimmed
// size and its anchor the centre. draw() emits one QuadCommand whose colour
// is the displayed colour and opacity, premultiplied.
//
// A sprite asked for a frame that no atlas has logs the name and keeps an
// empty 0×0 look (it draws nothing), but works as a node like any other.
#include <string>

#include "engine/core/node.h"
#include "engine/core/render.h"
#include "engine/graphics/sprite_frame.h"

namespace eng {

class Sprite : public Node {
 public:
  static Sprite* create();
  // A picture file; a missing one shows the magenta fallback.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithSpriteFrameName(const std::string& name);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  Sprite() = default;

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithTexture(Texture2D* texture);
  // All of these succeed: a missing frame leaves the empty look.
  bool initWithSpriteFrameName(const std::string& name);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // A name no atlas has logs it and keeps the current frame.
  void setSpriteFrame(const std::string& name);
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

  // The whole texture.
  void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
  // A rectangle of the current texture (pixels from its top-left). Without
  // a texture the sprite is a solid rectangle of its colour.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const;

  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  RefPtr<SpriteFrame> frame_;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace eng
