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
constexpr float kPieceSide = 52;
constexpr int kColourImages = 8;
constexpr float kPitch = 53;

// Drawing layers of the board, bottom to top.
constexpr int kBackgroundZ = -1;
constexpr int kFloorZ = 0;
constexpr int kShadowZ = 1;
constexpr int kCellBackgroundZ = 2;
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
  StageNum = stage;
  setDropRandNum();
  const int* row = arrays.row;
  return initStage(row[WidthField], row[HeightField], row[ThreeStarScoreField], row[MoveLimitField] + 1,
                   row[ColourCountField], row[LockIntervalField], row + FirstTargetField, arrays.cellKinds,
                   arrays.hBars, arrays.vBars, arrays.pieces);
}

bool KLGameLayer::initStage(int width, int height, int stageScore, int moveCount, int colours, int lockEvery,
                            const int* targets, const int* kinds, const int* hBarMatrix, const int* vBarMatrix,
                            const int* pieces) {
  if (loaded_) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: the board is loaded already", StageNum);
    return false;
  }
  if (width < 1 || width > kMaxBoardSide || height < 1 || height > kMaxBoardSide) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: board size %d x %d is outside 1 to %d", StageNum, width, height,
             kMaxBoardSide);
    return false;
  }
  if (!targets || !kinds || !hBarMatrix || !vBarMatrix || !pieces) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: a stage matrix is missing", StageNum);
    return false;
  }
  if (colours < 1 || colours > kColourImages) {
    eng::log(eng::LogLevel::Error, kTag, "stage %d: %d colours, expected 1 to %d", StageNum, colours, kColourImages);
    return false;
  }
  for (int i = 0; i < width * height; ++i) {
    if (static_cast<CellKind>(kinds[i]) == CellKind::EmptyStart || (pieces[i] >= -1 && pieces[i] < kColourImages))
      continue;
    eng::log(eng::LogLevel::Error, kTag, "stage %d: initial piece %d at row %d, column %d is no colour", StageNum,
             pieces[i], i / width, i % width);
    return false;
  }
  loaded_ = true;
  loadBoardFrames();
  boardWidth = width;
  boardHeight = height;
  StageScore = stageScore;
  MoveCount = moveCount;
  colourCount = colours;
  lockInterval = lockEvery;
  cellKinds = kinds;
  hBars = hBarMatrix;
  vBars = vBarMatrix;
  initialPieces = pieces;
  IsGameTeach = hooks_.isCurLevelGameTeach && hooks_.isCurLevelGameTeach();
  maxSide = std::max(width, height);

  hintList.clear();
  blackHoleList.clear();
  machineList.clear();
  setNeedToRemoveArray(targets);

  const eng::Size win = eng::Director::getInstance()->getWinSize();
  originX = (win.width - kPieceSide * width - (width - 1)) * 0.5f;
  originY = (win.height - kPieceSide * height - (height - 1)) * 0.5f - 46;

  hiddenCells_.assign(cellCount(), 0);
  for (int i = 0; i < cellCount(); ++i) {
    const CellKind kind = static_cast<CellKind>(kinds[i]);
    hiddenCells_[i] = kind == CellKind::Hole || kind == CellKind::Fixed;
  }
  pieceGrid.assign(cellCount(), nullptr);
  hBarGrid.assign(cellCount(), nullptr);
  vBarGrid.assign(cellCount(), nullptr);
  initMatrix();
  initBlackWeb();

  scheduleUpdate();
  schedule(&KLGameLayer::touchSwapCountDown, 1.0f);
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  addDrawingLayers();
  return true;
}

void KLGameLayer::setNeedToRemoveArray(const int* targets) {
  for (int i = 0; i < kTargetCount; ++i) {
    remainingTargets[i] = targets[i];
    initialTargets[i] = targets[i];
    BossHP += targets[i];
  }
}

int KLGameLayer::getNeedToRemoveSprite(int i) const {
  return i >= 0 && i < kTargetCount ? remainingTargets[i] : 0;
}

void KLGameLayer::initMatrix() {
  for (int row = 0; row < boardHeight; ++row) {
    for (int col = 0; col < boardWidth; ++col) {
      createAndDropCrush(row, col);
      createCrushWall(row, col, true);
      createCrushWall(row, col, false);
    }
  }
}

void KLGameLayer::createAndDropCrush(int row, int col) {
  const int index = row * boardWidth + col;
  if (cellKindAt(row, col) == CellKind::EmptyStart) return;
  KLCrushSprite* piece = KLCrushSprite::create(row, col, colourCount, maxSide, initialPieces[index]);
  piece->setPosition(positionOfItem(row, col));
  addChild(piece, kPieceZ);
  pieceGrid[index] = piece;
  if (isWallSprite(piece, true)) piece->setVisible(false);
}

void KLGameLayer::createCrushWall(int row, int col, bool horizontal) {
  const int index = row * boardWidth + col;
  std::vector<KLCrushSprite*>& grid = horizontal ? hBarGrid : vBarGrid;
  grid[index] = nullptr;
  if ((horizontal ? hBars : vBars)[index] != 1) return;
  KLCrushSprite* bar = KLCrushSprite::create(row, col, colourCount, maxSide, 0);
  bar->setDisplayMode(DisplayMode::CrushWall);
  bar->setPosition(positionOfCrushWall(row, col, horizontal));
  if (horizontal) bar->setRotation(90);
  barLayer->addChild(bar);
  grid[index] = bar;
}

void KLGameLayer::initBlackWeb() {
  for (int i = 0; i < cellCount(); ++i) {
    KLCrushSprite* piece = pieceGrid[i];
    if (!piece) continue;
    switch (static_cast<CellKind>(cellKinds[i])) {
      case CellKind::Meteor: piece->setDisplayMode(DisplayMode::Block); break;
      case CellKind::Locked: piece->setDisplayMode(DisplayMode::Lock); break;
      case CellKind::Machine:
        piece->setDisplayMode(DisplayMode::Machine);
        machineList.push_back(piece);
        break;
      case CellKind::BlackHole:
        piece->setDisplayMode(DisplayMode::BlackHole);
        blackHoleList.push_back(piece);
        break;
      default: break;
    }
  }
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
  if (boardHeight > 8) addShadowRow(under);
  addCellBackgrounds(under);
  addChild(under, kBackgroundZ);
  addChild(barLayer, kBarLayerZ);
  addChild(eng::Node::create(), kSpareZ);
  addMask();
  addChooseHint();
}

void KLGameLayer::addShadowRow(eng::Node* under) {
  for (int col = 0; col < boardWidth; ++col) {
    if (isWallSprite(0, col)) continue;
    eng::Sprite* shadow = createFrameSprite("P_game_yinying.png", positionOfItem(0, col) + eng::Vec2(-16, -30));
    sizeTo(shadow, kPitch);
    under->addChild(shadow, kShadowZ);
  }
}

void KLGameLayer::addCellBackgrounds(eng::Node* under) {
  for (int row = 0; row < boardHeight; ++row) {
    for (int col = 0; col < boardWidth; ++col) {
      if (isWallSprite(row, col)) continue;
      eng::Sprite* cell = createFileSprite("P_game_youxiqge.png", positionOfItem(row, col));
      sizeTo(cell, kPitch);
      under->addChild(cell, kCellBackgroundZ);
    }
  }
}

void KLGameLayer::addMask() {
  std::vector<eng::Vec2> cells;
  for (int row = 0; row < boardHeight; ++row)
    for (int col = 0; col < boardWidth; ++col)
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

// --- geometry ----------------------------------------------------------------------------------

eng::Vec2 KLGameLayer::positionOfItem(int row, int col) const {
  return eng::Vec2(originX + kPitch * col + kPieceSide / 2, originY + kPitch * row + kPieceSide / 2);
}

eng::Vec2 KLGameLayer::positionOfItem(const KLCrushSprite* piece) const {
  return positionOfItem(piece->getRow(), piece->getCol());
}

eng::Vec2 KLGameLayer::positionOfCrushWall(int row, int col, bool horizontal) const {
  const eng::Vec2 centre = positionOfItem(row, col);
  return horizontal ? centre + eng::Vec2(0, 28) : centre + eng::Vec2(28, 0);
}

KLCrushSprite* KLGameLayer::crushOfPoint(const eng::Vec2& point) const {
  for (KLCrushSprite* piece : pieceGrid) {
    if (!piece) continue;
    const eng::Vec2& at = piece->getPosition();
    const eng::Rect box(at.x - kPieceSide / 2, at.y - kPieceSide / 2, kPieceSide, kPieceSide);
    if (box.containsPoint(point)) return piece;
  }
  return nullptr;
}

CellKind KLGameLayer::cellKindAt(int row, int col) const {
  return static_cast<CellKind>(cellKinds[row * boardWidth + col]);
}

bool KLGameLayer::isWallSprite(int row, int col) const { return cellKindAt(row, col) == CellKind::Hole; }

bool KLGameLayer::isWallSprite(const KLCrushSprite* piece, bool withFixed) const {
  if (!piece) return false;
  const CellKind kind = cellKindAt(piece->getRow(), piece->getCol());
  return kind == CellKind::Hole || (withFixed && kind == CellKind::Fixed);
}

bool KLGameLayer::isWallNoMoveSprite(const KLCrushSprite* piece) const {
  return piece && cellKindAt(piece->getRow(), piece->getCol()) == CellKind::Fixed;
}
