/*
 * Takes presses on a tap area and strokes over a grid of cells, and animates the outcome of each
 * stroke. `addSpBtn` draws the guide path and lays the cells whose listeners feed `scStart`,
 * `scMov` and `scEnd`; these collect the visited cells in `gestureArray_` and draw the trace in
 * `rshape_`. `scEnd` hands the visited cells to `gestureMatcher` and goes on to `matched` or
 * `breakUp`. Tweens run through `effects_` and listeners are held as subscriptions, so `close` can
 * stop both.
 */
#include "utils/gameGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/BitmapImageSlicer.h"
#include "utils/imgController.h"

namespace qwd {

namespace {

constexpr double kTapX = 0, kTapY = 200, kTapW = 610, kTapH = 500;
constexpr int kBreakColumns = 10, kBreakRows = 10;

// The fill has alpha 0: nothing shows, yet the sprite gains an area that the pointer can hit.
void fillInvisible(platform::Graphics& g, double w, double h) {
  g.beginFill(0xFFFFFF, 0);
  g.drawRect(0, 0, w, h);
  g.endFill();
}

}  // namespace

gameGesture::gameGesture(std::shared_ptr<platform::DisplayObjectContainer> layer, Callback revFunc,
                         Callback outFunc, const platform::Library& library)
    : base_(std::move(layer)), revFunc_(std::move(revFunc)), outFunc_(std::move(outFunc)), library_(library) {
  // The other methods use `base_` without a check, so a missing layer has to stop construction
  // here.
  if (!base_) throw platform::Error("gameGesture needs a layer clip");
}

gameGesture::~gameGesture() { close(); }

std::vector<SymbolUse> gameGesture::symbolUses() {
  static constexpr ChildUse kScore[] = {{"num", ChildKind::Text}};
  return {{"thunderScoreMc", kScore}};
}

// The listeners and tween callbacks capture `this`, so they must be gone before the object is. The
// display objects stay on the layer; `deleteBtn` and `deleteSpBtn` are what take the tap area and
// the cells off.
void gameGesture::close() {
  effects_.end();
  spriteListeners_.clear();
  cellListeners_.clear();
}

// Cells count row by row: index 10 is column 3 of row 1, which gives x = 55 + 88 * 3 = 319 and y =
// 88.
platform::Point gameGesture::cellPosition(int index) {
  const int c = index % gestureMatcher::kColumns, r = index / gestureMatcher::kColumns;
  return {kGridLeft + kCellSize * c, kCellSize * r};
}

platform::Point gameGesture::anchorOf(int index) {
  const platform::Point p = cellPosition(index);
  return {p.x + 25, p.y + 50};
}

// --- tap area ---------------------------------------------------------

void gameGesture::addBtn() {
  deleteBtn();
  sprite_ = std::make_shared<gestureSprite>();
  fillInvisible(sprite_->graphics(), kTapW, kTapH);
  sprite_->setPosition(kTapX, kTapY);
  sprite_->setButtonMode(true);
  spriteListeners_.push_back(sprite_->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    if (revFunc_) revFunc_();
  }));
  // The release callback is tested once here, so its listeners call it without a check and do not
  // exist when none was given.
  if (outFunc_) {
    for (const char* type : {platform::PointerEvent::MOUSE_UP, platform::PointerEvent::ROLL_OUT})
      spriteListeners_.push_back(sprite_->addEventListener(type, [this](platform::Event&) { outFunc_(); }));
  }
  base_->addChild(sprite_);
}

// The names are the other way round from what they do; callers rely on them.
void gameGesture::enabledBtn() {
  if (sprite_) sprite_->setMouseEnabled(false);
}

void gameGesture::unenabledBtn() {
  if (sprite_) sprite_->setMouseEnabled(true);
}

void gameGesture::deleteBtn() {
  if (!sprite_) return;
  spriteListeners_.clear();
  sprite_->removeFromParent();
  sprite_.reset();
}

// --- gesture grid -----------------------------------------------------

void gameGesture::addSpBtn(const platform::Value& pattern, const platform::Value& option) {
  // Parsing comes before any change: a bad pattern throws here and leaves the previous grid, its
  // pattern and its state as they were.
  std::vector<int> cells = gestureMatcher::parsePattern(pattern);
  deleteSpBtn();
  gsArray_ = std::move(cells);
  option_ = option;
  // Clearing this flag lets the new grid accept strokes again after an earlier grid was matched.
  attFlag_ = false;
  touchMode_ = false;
  lastPoint_.reset();

  // The guide path joins the layer before the cells, so the cells lie above it.
  baseShape_ = std::make_shared<platform::Shape>();
  base_->addChild(baseShape_);
  baseShape_->graphics().lineStyle(kLineWidth, 0xFFFFFF, 1);

  for (int i = 0; i < gestureMatcher::kCells; ++i) {
    auto cell = std::make_shared<gestureSprite>();
    fillInvisible(cell->graphics(), kCellSize, kCellSize);
    const platform::Point p = cellPosition(i);
    cell->setPosition(p.x, p.y);
    cell->setButtonMode(true);
    // `scMov` reads this number back to learn which cell the pointer is over.
    cell->num = i;
    cellListeners_.push_back(cell->addEventListener(
        platform::PointerEvent::MOUSE_DOWN, [this](platform::Event& e) { scStart(e.as<platform::PointerEvent>()); }));
    cellListeners_.push_back(cell->addEventListener(
        platform::PointerEvent::MOUSE_MOVE, [this](platform::Event& e) { scMov(e.as<platform::PointerEvent>()); }));
    cellListeners_.push_back(cell->addEventListener(
        platform::PointerEvent::MOUSE_UP, [this](platform::Event& e) { scEnd(e.as<platform::PointerEvent>()); }));
    base_->addChild(cell);
    spriteArray_.push_back(std::move(cell));
  }

  // The first segment runs from the first anchor to itself.
  for (size_t k = 0; k < gsArray_.size(); ++k) {
    // For the pattern 0, 1 the path runs from (80, 50) to (168, 50).
    const platform::Point a = anchorOf(gsArray_[k]);
    if (k == 0) baseShape_->graphics().moveTo(a.x, a.y);
    baseShape_->graphics().lineTo(a.x, a.y);
  }

  const platform::Value& score = option_["score"];
  // Both conditions must hold: a transparent grid without a score text keeps its guide path in
  // view, and a score without that mode is not shown.
  if (transparent() && !score.isNullish() && !score.toText().empty()) {
    showScore(score.toText());
    if (auto thunder = base_->childAs<platform::MovieClip>("thunderMc")) thunder->gotoAndPlay("start");
    transparentLine();
  }
}

bool gameGesture::transparent() const { return option_["mode"].isText() && option_["mode"].asText() == "transparent"; }

void gameGesture::showScore(const std::string& score) {
  auto mc = library_.createAs<platform::MovieClip>("thunderScoreMc");
  mc->childAs<platform::TextField>("num")->setText(score);
  const double w = mc->width();
  auto picture = convert_.convertToBmp(mc);
  picture->setMouseEnabled(false);
  picture->setMouseChildren(false);
  // Half the width is taken off so that the picture is centred on x = 320.
  picture->setPosition(320 - w / 2, 300);
  base_->addChild(picture);
  // The picture is captured by the callback, which takes it off the layer before `convert_` drops
  // its bitmap.
  effects_.tween(*picture, platform::TweenVars().to("alpha", 0).time(2).onComplete(effects_.guard([this, picture] {
    picture->removeFromParent();
    convert_.deleteBmp();
  })));
}

void gameGesture::transparentLine() {
  if (!baseShape_) return;
  effects_.tween(*baseShape_, platform::TweenVars().to("alpha", 0).time(0.5).delay(0.5).transition("easeInOut"));
}

// Clearing the subscriptions first means no cell can report a stroke while it is being removed.
void gameGesture::deleteSpBtn() {
  cellListeners_.clear();
  for (auto& cell : spriteArray_) cell->removeFromParent();
  spriteArray_.clear();
}

void gameGesture::scStart(platform::PointerEvent&) {
  // A matched grid takes no further stroke, which is what limits the press callback to once per
  // grid. The scope test does the same after `close`, when no tween could finish the stroke.
  if (attFlag_ || effects_.ended()) return;
  touchMode_ = true;
  gestureArray_.clear();
  rshape_ = std::make_shared<platform::Shape>();
  rshape_->graphics().lineStyle(kLineWidth, 0xFF0000, 1);
  base_->addChild(rshape_);
}

void gameGesture::scMov(platform::PointerEvent& e) {
  // Only a missing point counts as unset: a trace may well pass x or y 0.
  const platform::Point now{e.stageX(), e.stageY() - kTraceLift};
  if (!lastPoint_) lastPoint_ = now;
  if (!touchMode_ || !rshape_) return;
  auto* cell = dynamic_cast<gestureSprite*>(e.currentTarget());
  if (!cell) return;
  // Each move event adds an entry, so a slow drag across one cell records it several times.
  // `gestureMatcher` skips entries that do not fit, so these repeats need no filtering here.
  gestureArray_.push_back(static_cast<int>(cell->num));
  rshape_->graphics().moveTo(lastPoint_->x, lastPoint_->y);
  rshape_->graphics().lineTo(now.x, now.y);
  lastPoint_ = now;
}

void gameGesture::scEnd(platform::PointerEvent&) {
  // A release without a stroke under way is ignored, so it is not judged as a failed one.
  if (!touchMode_) return;
  touchMode_ = false;
  attFlag_ = gestureMatcher(gsArray_).matches(gestureArray_);
  if (attFlag_) matched();
  else breakUp();
  // Without this reset the next trace would begin with a line from the end of this one.
  lastPoint_.reset();
}

void gameGesture::matched() {
  if (transparent() && baseShape_) {
    // A fade started by `transparentLine` may still be waiting or running; it would pull the path
    // back to invisible, so it is removed before the alpha is restored and the path tinted.
    platform::removeTweens(*baseShape_);
    baseShape_->setAlpha(1);
  }
  // The local copy keeps the trace alive for the callback, whatever happens to `rshape_` in the
  // meantime.
  auto trace = rshape_;
  effects_.tween(*trace, platform::TweenVars()
                             .tint(0xFFFFFF)
                             .to("alpha", 0)
                             .time(0.5)
                             .transition("easeInOut")
                             .onComplete(effects_.guard([this, trace] {
                               platform::removeTweens(*trace);
                               if (revFunc_) revFunc_();
                             })));
  if (baseShape_)
    effects_.tween(*baseShape_, platform::TweenVars().tint(kMatchedColour).time(0.5).transition("easeInOut"));
}

// Turns the red trace into a bitmap of the layer's size, swaps the shape for 10 by 10 slices of
// that bitmap, and lets the slices shrink and drift away.
void gameGesture::breakUp() {
  if (!rshape_) return;
  // The size is kept to at least 1 by 1, so that a layer measuring 0 still gives a bitmap.
  const int w = std::max(1, static_cast<int>(base_->width()));
  const int h = std::max(1, static_cast<int>(base_->height()));
  auto picture = std::make_shared<platform::BitmapData>(w, h, true, imgController::kClear);
  const platform::Rect area{0, 0, static_cast<double>(w), static_cast<double>(h)};
  picture->draw(*rshape_, platform::Matrix{}, {}, platform::BlendMode::Normal, &area, true);
  rshape_->removeFromParent();
  rshape_.reset();

  auto pieces = BitmapImageSlicer(std::make_shared<platform::Bitmap>(picture)).getSlicedBitmap(kBreakColumns, kBreakRows);
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto piece = pieces[i];
    piece->setAlpha(1);
    base_->addChild(piece);
    // The delay grows by 0.01 s a piece, so with 100 pieces the last starts after 0.99 s and is
    // removed after 1.99 s.
    effects_.tween(*piece, platform::TweenVars()
                               .to("x", piece->x() + 50)
                               .to("y", piece->y() + 50)
                               .to("scale", 0)
                               .tint(0x000000)
                               .time(1)
                               .delay(0.01 * static_cast<double>(i))
                               .transition("easeInOutBack")
                               .onComplete(effects_.guard([piece] { piece->removeFromParent(); })));
  }
}

}  // namespace qwd
