#pragma once
// The board's pictures and effects, made in one place so that the rule code reads as rules.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sprite.h"

class KLShake;

// The three UI atlases that every scene's layouts and the board's effects draw from.
inline constexpr const char* kUiAtlases[] = {"MainImage/ui.plist", "MainImage/texiao.plist", "MainImage/beijing.plist"};
// Loads them into the frame cache: the first scene of the process does (the logo, or the editor).
void loadUiAtlases();
// Loads the board's atlas "Rerid.plist" into the frame cache.
void loadBoardFrames();
// A whole picture; `file` lives as long as the program (its frame is kept by the name's address).
eng::Sprite* createFileSprite(const char* file, const eng::Vec2& at);
eng::Sprite* createFrameSprite(const std::string& frame, const eng::Vec2& at);
// The same for a frame global (a name that lives as long as the program): its frame is looked
// up by name once per change of the frame cache, not for every sprite.
eng::Sprite* createFixedFrameSprite(const char* frame, const eng::Vec2& at);
void showFixedFrame(eng::Sprite* sprite, const char* frame);
// Scales a sprite so that its width becomes `side` points.
void sizeTo(eng::Sprite* sprite, float side);

// Hides everything outside the playing cells: a copy of the background drawn everywhere
// except over the cells and the floor.
eng::Node* createBoardMask(const std::vector<eng::Vec2>& cells);
// A layout file's node playing its timeline in a loop from frame 0.
eng::Node* createLoopingLayout(const char* file);
// A layout file's node playing its timeline once at `speed`; it leaves when the play ends.
eng::Node* createLayoutOnce(const char* file, float speed);
// A particle burst from a particle file that removes itself when it is over.
eng::Node* createBurst(const char* file, const eng::Vec2& at, float scale = 1.0f);
// A colour explosion's streak.
eng::Node* createStreak(float fade, float minSegment, float width, const eng::Color3B& colour);
// The glow of a colour piece, clipped to the piece.
eng::Node* createGlow(const eng::Vec2& at);
// Turns the glow's endless rotation on or off: a hidden glow does not spin, so the pieces
// that are not colour pieces cost nothing per frame.
void spinGlow(eng::Node* glow, bool on);
// The broken lock: it shakes with a copy of `shake`, shuffles its tiles, fades and leaves.
eng::Node* createLockBreak(const eng::Vec2& at, const KLShake* shake);
