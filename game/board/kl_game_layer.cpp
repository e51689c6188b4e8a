/*
 * Puts a rules board on screen: board_ decides, and this layer keeps a sprite for each piece and
 * bar. Loading turns a stage number into a setup, lets the rules board fill itself, builds sprites
 * from the result and then adds the pictures below and above them. Later, values travel both ways:
 * takePieceEdits carries the sprites' values into the rules board, and play brings its events and
 * state back to the sprites. The grids share one cell number, row * width + col, and a layer loads
 * only one stage.
 */
#include "game/board/kl_game_layer.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener.h"
#include "engine/graphics/baked_node.h"
#include "engine/services/log.h"
#include "game/board/board_visuals.h"

const char* const ChooseAction = "Texiao_xuanzhetishi.csb";
const char* const ModeEffectFile = "Texiao_wuxiao.csb";
const char* const ZhenBuCuo = "P_game_zhenbucuo.png";
const char* const TaiBangLei = "P_game_taibangle.png";

namespace {

constexpr const char* kTag = "board";
constexpr const char* kBoardBackground = "F_normal_beijing5.png";
constexpr const char* kBoardFloor = "F_normal_beijing2_2.png";
constexpr float kPieceSide = KLCrushSprite::kSide;
constexpr float kPitch = kPieceSide + 1;  // one point between neighbouring pieces

// Drawing layers of the board, bottom to top.
constexpr int kBackgroundZ = -1;
// Floor, shadow and cell tiles are ordered inside one baked picture, which as a whole sits at
// kBackgroundZ; the values from kPieceZ up order the layer's own children.
constexpr int kFloorZ = 0;
constexpr int kShadowZ = 1;
constexpr int kCellBackgroundZ = 2;
// Only where a piece starts: KLCrushSprite raises itself to 10 when striped, 100 as a meteor and
// 10000 as a black hole, which is past kMaskZ.
constexpr int kPieceZ = 3;
constexpr int kBarLayerZ = 4;
constexpr int kSpareZ = 5;
constexpr int kMaskZ = 6;
constexpr int kChooseHintZ = 1000;

}  // namespace

KLGameLayer* KLGameLayer::create() { return eng::createWithInit<KLGameLayer>(); }

eng::Scene* KLGameLayer::createScene() { return eng::Scene::createWith(create()); }

bool KLGameLayer::init() {
  if (!Layer::init()) return false;
  // Made before any stage is loaded: createPieceSprites puts the bars into it, and
  // addDrawingLayers attaches it to the layer only afterwards.
  barLayer = eng::Node::create();
  return true;
}

KLGameLayer::~KLGameLayer() {
  hintList.clear();
  blackHoleList.clear();
  machineList.clear();
}

bool KLGameLayer::initWithStageNum(int stage) {
  const StageArrays arrays = stageArrays(stage);
  if (!arrays.row) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: no such stage (stages are 1 to %d)", stage, kStageCount);
    return false;
  }
  setStageNum(stage);
  setDropRandNum();
  const klrules::StageSetup s = klrules::stageSetup(arrays.row, arrays.cellKinds, arrays.hBars, arrays.vBars,
                                                    arrays.pieces);
  return initStage(s.width, s.height, s.stageScore, s.moveCount, s.colourCount, s.lockInterval, s.targets,
                   s.cellKinds, s.hBars, s.vBars, s.initialPieces);
}

bool KLGameLayer::initStage(int width, int height, int stageScore, int moveCount, int colours, int lockEvery,
                            const int* targets, const int* kinds, const int* hBarMatrix, const int* vBarMatrix,
                            const int* pieces) {
  // A second load would schedule the updates and add the listener and the layers again.
  if (loaded_) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: the board is loaded already", getStageNum());
    return false;
  }
  const klrules::StageSetup setup{width,   height,     stageScore, moveCount,  colours, lockEvery,
                                  targets, kinds,      hBarMatrix, vBarMatrix, pieces,
                                  hooks_.isCurLevelGameTeach && hooks_.isCurLevelGameTeach()};
  // An empty text means the setup is usable. loaded_ is set only after this, so a refused setup
  // leaves the layer free to load another.
  if (const std::string error = klrules::setupError(setup, getStageNum()); !error.empty()) {
    eng::log(eng::LogLevel::Error, kTag, "%s", error.c_str());
    return false;
  }
  loaded_ = true;
  loadBoardFrames();
  board_.initStage(setup, dice());
  // The sprites are made from the finished state, so events recorded while filling the board must
  // not be played on them.
  board_.clearEvents();
  maxSide = std::max(width, height);
  hintList.clear();

  const eng::Size win = eng::Director::getInstance()->getWinSize();
  // The board's width is its pieces plus the one-point gaps: nine columns take 52 * 9 + 8 = 476,
  // which in a 480-point window leaves originX = 2.
  originX = (win.width - kPieceSide * width - (width - 1)) * 0.5f;
  originY = (win.height - kPieceSide * height - (height - 1)) * 0.5f - 46;
  createPieceSprites();

  scheduleUpdate();
  schedule(&KLGameLayer::touchSwapCountDown, 1.0f);
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  addDrawingLayers();
  return true;
}

void KLGameLayer::setNeedToRemoveArray(const int* targets) { board_.setNeedToRemoveArray(targets); }

// The pieces of the loaded board, row by row with each cell's bars, then the obstacles'
// modes in cell order, as the stage made them.
void KLGameLayer::createPieceSprites() {
  const int cells = board_.cells();
  pieceGrid.assign(cells, nullptr);
  hBarGrid.assign(cells, nullptr);
  vBarGrid.assign(cells, nullptr);
  blackHoleList.clear();
  machineList.clear();
  for (int i = 0; i < cells; ++i) {
    const klrules::Piece& p = board_.piece(i);
    if (!p.empty()) makePiece(i, p.image)->setPosition(positionOfItem(i / board_.width(), i % board_.width()));
    for (bool horizontal : {true, false}) {
      if (!(horizontal ? board_.hBar(i) : board_.vBar(i)).present) continue;
      // Image 0 is a placeholder that spares a random draw; the CrushWall mode replaces it.
      KLCrushSprite* bar = KLCrushSprite::create(i / board_.width(), i % board_.width(), getColourCount(), maxSide, 0);
      bar->setDisplayMode(DisplayMode::CrushWall);
      bar->setPosition(positionOfCrushWall(i / board_.width(), i % board_.width(), horizontal));
      if (horizontal) bar->setRotation(90);
      barLayer->addChild(bar);
      (horizontal ? hBarGrid : vBarGrid)[i] = bar;
    }
  }
  for (int i = 0; i < cells; ++i) {
    KLCrushSprite* piece = pieceGrid[i];
    if (!piece || board_.piece(i).mode == DisplayMode::Normal) continue;
    // A black hole's turns are the board's; the piece keeps them rather than drawing its own.
    piece->setBlockCount(board_.piece(i).count);
    // For a meteor or a machine this resets the sprite's count to 3; showBoardState below puts the
    // board's count back.
    piece->setDisplayMode(board_.piece(i).mode);
    if (board_.piece(i).mode == DisplayMode::Machine) machineList.push_back(piece);
    if (board_.piece(i).mode == DisplayMode::BlackHole) blackHoleList.push_back(piece);
  }
  showBoardState();
}

// A new piece sprite of the board's cell, in the layer, at no particular place yet.
KLCrushSprite* KLGameLayer::makePiece(int cell, int image) {
  const int row = cell / board_.width();
  const int col = cell % board_.width();
  KLCrushSprite* piece = KLCrushSprite::create(row, col, getColourCount(), maxSide, image);
  addChild(piece, kPieceZ);
  // Overwrites the entry without removing a former sprite, which would stay in the layer
  // untracked: the cell must have been given up before.
  pieceGrid[cell] = piece;
  piece->setVisible(board_.piece(cell).shown);
  return piece;
}

// What lies under the pieces, and the frame over them, stay as built for the whole stage:
// each is drawn once and then shown as one picture.
eng::BakedNode* KLGameLayer::bakedLayer() const {
  const eng::Director* director = eng::Director::getInstance();
  return eng::BakedNode::create(eng::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
}

void KLGameLayer::addDrawingLayers() {
  eng::BakedNode* under = bakedLayer();
  under->addChild(createFileSprite(kBoardBackground, eng::Vec2(240, 379.5f)), kBackgroundZ);
  eng::Node* floor = createFrameSprite(kBoardFloor, eng::Vec2(240, 140.5f));
  floor->setScale(0.834f);
  under->addChild(floor, kFloorZ);
  if (getBoardHeight() > 8) addShadowRow(under);
  addCellBackgrounds(under);
  addChild(under, kBackgroundZ);
  addChild(barLayer, kBarLayerZ);
  addChild(eng::Node::create(), kSpareZ);
  addMask();
  addChooseHint();
}

void KLGameLayer::addShadowRow(eng::Node* under) {
  for (int col = 0; col < getBoardWidth(); ++col) {
    if (isWallSprite(0, col)) continue;
    eng::Sprite* shadow = createFrameSprite("P_game_yinying.png", positionOfItem(0, col) + eng::Vec2(-16, -30));
    sizeTo(shadow, kPitch);
    under->addChild(shadow, kShadowZ);
  }
}

void KLGameLayer::addCellBackgrounds(eng::Node* under) {
  for (int row = 0; row < getBoardHeight(); ++row) {
    for (int col = 0; col < getBoardWidth(); ++col) {
      if (isWallSprite(row, col)) continue;
      eng::Sprite* cell = createFileSprite("P_game_youxiqge.png", positionOfItem(row, col));
      // 53, not 52, so that neighbouring tiles meet without the gap that separates the pieces.
      sizeTo(cell, kPitch);
      under->addChild(cell, kCellBackgroundZ);
    }
  }
}

void KLGameLayer::addMask() {
  std::vector<eng::Vec2> cells;
  // Fixed cells count as open here; only holes stay covered by the mask.
  for (int row = 0; row < getBoardHeight(); ++row)
    for (int col = 0; col < getBoardWidth(); ++col)
      if (!isWallSprite(row, col)) cells.push_back(positionOfItem(row, col));
  eng::BakedNode* frame = bakedLayer();
  frame->addChild(createBoardMask(cells));
  addChild(frame, kMaskZ);
}

void KLGameLayer::addChooseHint() {
  chooseHint = createLoopingLayout(ChooseAction);
  chooseHint->setVisible(false);
  chooseHint->setScale(1.6f);
  addChild(chooseHint, kChooseHintZ);
}

// --- the rules board ---------------------------------------------------------------------------

// The pieces' setters are public: a test or a tool may have set a mode, an image or a count
// on them since the board last decided. Those values stand, as they would on the pieces.
void KLGameLayer::takePieceEdits() const {
  for (int i = 0; i < static_cast<int>(pieceGrid.size()); ++i) takePieceEdits(i);
}

void KLGameLayer::takePieceEdits(int cell) const {
  if (const KLCrushSprite* s = pieceGrid[cell]) {
    // The sprite wins over the board here, so play must have run since the board last changed;
    // otherwise old values would overwrite its new ones. Place and visibility are not taken, and a
    // cell without a sprite keeps the board's values.
    klrules::Piece& p = board_.editPiece(cell);
    p.image = s->getImgIndex();
    p.mode = s->getDisplayMode();
    p.count = s->getBlockCount();
    p.marked = s->getIsNeedRemove();
    p.ignore = s->getIgnoreCheck();
  }
  if (const KLCrushSprite* bar = hBarGrid[cell]) board_.editBar(cell, true).count = bar->getBlockCount();
  if (const KLCrushSprite* bar = vBarGrid[cell]) board_.editBar(cell, false).count = bar->getBlockCount();
}

// Plays what the board did, in its order, then shows its state on every piece.
void KLGameLayer::play() {
  // Events first: showBoardState pairs pieceGrid[i] with the board's cell i, so the sprites must
  // have changed cells before it runs.
  playEvents();
  showBoardState();
}

void KLGameLayer::playEvents() {
  if (board_.events().empty()) return;
  // Playing may call back into the board (a hook that asks it something): take the list first.
  const std::vector<klrules::BoardEvent> events = board_.events();
  board_.clearEvents();
  for (const klrules::BoardEvent& e : events) playEvent(e);
}

// Sets stored values and visibility, not pictures or positions. The mode is left out: a sprite
// changes it only through setDisplayMode, and one that missed the change would hand the old mode
// back at the next takePieceEdits.
void KLGameLayer::showBoardState() {
  const int width = board_.width();
  for (int i = 0; i < static_cast<int>(pieceGrid.size()); ++i) {
    if (KLCrushSprite* s = pieceGrid[i]) {
      const klrules::Piece& p = board_.piece(i);
      if (s->getRow() != i / width) s->setRow(i / width);
      if (s->getCol() != i % width) s->setCol(i % width);
      if (s->getImgIndex() != p.image) s->setImgIndex(p.image);
      if (s->getBlockCount() != p.count) s->setBlockCount(p.count);
      if (s->getIsNeedRemove() != p.marked) s->setIsNeedRemove(p.marked);
      if (s->getIgnoreCheck() != p.ignore) s->setIgnoreCheck(p.ignore);
      if (s->isVisible() != p.shown) s->setVisible(p.shown);
    }
    if (KLCrushSprite* bar = hBarGrid[i]) bar->setBlockCount(board_.hBar(i).count);
    if (KLCrushSprite* bar = vBarGrid[i]) bar->setBlockCount(board_.vBar(i).count);
  }
}

klrules::Run KLGameLayer::runOf(const KLCrushChain& chain) const {
  klrules::Run run;
  for (const KLCrushSprite* p : chain) run.push_back(cellOf(p));
  return run;
}

void KLGameLayer::fillChain(const klrules::Run& run, KLCrushChain& out) const {
  out.clear();
  // Keeps the run's order; a cell without a sprite gives a null entry. The chain has room for
  // kMaxBoardSide pieces and does not check.
  for (int cell : run) out.push_back(pieceGrid[cell]);
}

// --- geometry ----------------------------------------------------------------------------------

eng::Vec2 KLGameLayer::positionOfItem(int row, int col) const {
  // The centre of the cell: with originX 2, column 0 lies at 28 and column 1 at 81. Row 0 has the
  // lowest y.
  return eng::Vec2(originX + kPitch * col + kPieceSide / 2, originY + kPitch * row + kPieceSide / 2);
}

eng::Vec2 KLGameLayer::positionOfItem(const KLCrushSprite* piece) const {
  return positionOfItem(piece->getRow(), piece->getCol());
}

eng::Vec2 KLGameLayer::positionOfCrushWall(int row, int col, bool horizontal) const {
  const eng::Vec2 centre = positionOfItem(row, col);
  // On the edge towards the next row or column: 28 is the half piece, 26, plus 2. A bar is thus
  // filed under the lower or left of the two cells it parts.
  return horizontal ? centre + eng::Vec2(0, 28) : centre + eng::Vec2(28, 0);
}

KLCrushSprite* KLGameLayer::crushOfPoint(const eng::Vec2& point) const {
  for (KLCrushSprite* piece : pieceGrid) {
    if (!piece) continue;
    // Goes by where the sprite is drawn, not by its cell. Pieces at rest at x 28 and 81 cover 2 to
    // 54 and 55 to 107, so a touch at 54.5 hits neither. Where two overlap, the lower cell number
    // wins.
    const eng::Vec2& at = piece->getPosition();
    const eng::Rect box(at.x - kPieceSide / 2, at.y - kPieceSide / 2, kPieceSide, kPieceSide);
    if (box.containsPoint(point)) return piece;
  }
  return nullptr;
}

bool KLGameLayer::isWallSprite(int row, int col) const { return cellKindAt(row, col) == CellKind::Hole; }

bool KLGameLayer::isWallSprite(const KLCrushSprite* piece, bool withFixed) const {
  if (!piece) return false;
  const CellKind kind = cellKindAt(piece->getRow(), piece->getCol());
  // A hole always counts; a fixed cell counts only when withFixed is set. The kind is that of the
  // cell, not of the piece.
  return kind == CellKind::Hole || (withFixed && kind == CellKind::Fixed);
}

bool KLGameLayer::isWallNoMoveSprite(const KLCrushSprite* piece) const {
  return piece && cellKindAt(piece->getRow(), piece->getCol()) == CellKind::Fixed;
}
