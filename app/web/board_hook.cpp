// For the page's tests (?test, app/web/page.js): the board in play as its
// accessors give it, so that a test chooses its moves as a player looking at
// the screen does, and drags between the cells' centres.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "game/board/kl_crush_sprite.h"
#include "game/board/kl_game_layer.h"
#include "game/play/kl_game_scene_panel_manger.h"

// {"settled": bool, "width": w, "height": h, "cells": [[colour, x, y], ...]}
// row by row from row 0, the colour -1 where no piece is; "null" without a board.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_board() {
  static std::string json;
  const KLGameLayer* board = KLGameScenePanelManger::m_GameLayer;
  if (!board) return "null";
  json = std::string("{\"settled\":") + (board->isSettled() ? "true" : "false") +
         ",\"width\":" + std::to_string(board->getBoardWidth()) + ",\"height\":" + std::to_string(board->getBoardHeight()) +
         ",\"cells\":[";
  for (int row = 0; row < board->getBoardHeight(); ++row) {
    for (int col = 0; col < board->getBoardWidth(); ++col) {
      const KLCrushSprite* piece = board->pieceAt(row, col);
      const eng::Vec2 at = board->convertToWorldSpace(board->positionOfItem(row, col));
      char cell[64];
      std::snprintf(cell, sizeof cell, "%s[%d,%.1f,%.1f]", row || col ? "," : "", piece ? piece->getImgIndex() : -1, at.x, at.y);
      json += cell;
    }
  }
  json += "]}";
  return json.c_str();
}
