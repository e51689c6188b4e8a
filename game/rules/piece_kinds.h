#pragma once
// What a board piece can be: its image (a colour or an obstacle) and its display mode. The
// numbers are the stage tables' and the editor's, so they are fixed.

enum class DisplayMode : int {
  Normal = 0,
  Horizontal = 1,  // clears its row
  Vertical = 2,    // clears its column
  Cross = 3,       // clears both
  HolyLight = 4,   // clears the pieces of one colour
  Lock = 5,        // matches but cannot be moved
  Block = 6,       // meteor block
  BlackHole = 7,
  Machine = 8,
  CrushWall = 9,   // iron bar between two cells
};

// Piece images: 0 .. 7 the eight colours, then the obstacles. Pieces of one image match.
inline constexpr int kColourImages = 8;
inline constexpr int kMeteorImageIndex = 8;
inline constexpr int kBlackHoleImageIndex = 9;
inline constexpr int kMachineImageIndex = 10;
inline constexpr int kCrushWallImageIndex = 11;

// Stripes, crosses and colour pieces: the modes that go off when they are removed.
inline constexpr bool isSpecialMode(DisplayMode mode) {
  return mode == DisplayMode::Horizontal || mode == DisplayMode::Vertical || mode == DisplayMode::Cross ||
         mode == DisplayMode::HolyLight;
}

// The modes of pieces that neither fall nor are dragged.
inline constexpr bool isStuckMode(DisplayMode mode) {
  return mode == DisplayMode::Block || mode == DisplayMode::Lock || mode == DisplayMode::BlackHole ||
         mode == DisplayMode::Machine;
}
