/*
 * Composes a card's picture from a back, a frame, an element mark and the character, and adds the
 * layers to a clip. addCardImg() finds the mode's row, derives the picture names from title,
 * element and rank, and loads them through the image catalogue; once they have arrived, place()
 * scales them to the row's boxes, stacks them and dispatches a Loaded event. The character comes
 * with the card and is not loaded here. bmpArray_ collects what was placed, over several calls
 * too, so that deleteAllCardImg() can take it off again.
 */
#include "utils/cardImgController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

namespace {

using Layer = cardImgController::Layer;
using Picture = std::shared_ptr<const platform::BitmapData>;

// A layer's size and position; `natural` keeps the picture's own size.
struct Box {
  double w = 0, h = 0, x = 0, y = 0;
  bool natural = false;
};
constexpr Box natural(double x, double y) { return {0, 0, x, y, true}; }
constexpr Box sized(double w, double h, double x, double y) { return {w, h, x, y, false}; }

enum class Set { Large, Thumbnail };
enum class Source { Detail, Thumb };

struct ModeRow {
  std::string_view mode;
  Set set;
  std::optional<Box> back;  // the frame shares it
  // Without a box the mark is still loaded, but no layer is made from it.
  std::optional<Box> mark;
  Source source;
  Box character;
  // Bottom layer first; a listed layer that has no box or picture is skipped.
  std::vector<Layer> regular;
  std::vector<Layer> special;
};

// Later layers cover earlier ones: the large order puts the character over the frame, the
// thumbnail order the frame over the character.
const std::vector<Layer> kLargeOrder = {Layer::Back, Layer::Frame, Layer::Mark, Layer::Character};
const std::vector<Layer> kThumbOrder = {Layer::Back, Layer::Character, Layer::Frame, Layer::Mark};
const std::vector<Layer> kSpecialOrder = {Layer::Back, Layer::Mark, Layer::Character};

// The display modes: picture set, layer boxes, character source, stacking.
const std::vector<ModeRow>& modeTable() {
  // Built on the first call and shared after that. The boxes of one row belong together:
  // thum_battle is thum moved by 5, so its mark lies at 157.5 + 5 = 162.5 and 6.45 + 5 = 11.45.
  static const std::vector<ModeRow> rows = {
      {"evo", Set::Large, natural(0, 0), natural(431, 16), Source::Detail, sized(520, 624, 0, 0), kLargeOrder, kSpecialOrder},
      {"gacha", Set::Large, natural(0, 0), natural(431, 16), Source::Detail, sized(520, 624, 0, 0), kLargeOrder, kSpecialOrder},
      {"detail_prof_big", Set::Large, natural(0, 0), natural(431, 16), Source::Detail, sized(520, 624, 0, 0), kLargeOrder, kSpecialOrder},
      {"power_up", Set::Large, sized(277, 350, 0, 0), sized(36.6, 36.6, 228, 8.5), Source::Detail, sized(277, 350, 0, 0), kLargeOrder, kSpecialOrder},
      {"battle", Set::Large, sized(277, 350, 0, 0), sized(36.6, 36.6, 228, 8.5), Source::Detail, sized(277, 350, 0, 0), kLargeOrder, kSpecialOrder},
      {"detail_prof", Set::Large, sized(250, 315.9, 0, 0), sized(33, 33, 207.2, 7.6), Source::Detail, sized(250, 315.9, 0, 0), kLargeOrder, kSpecialOrder},
      {"thum", Set::Thumbnail, natural(0, 0), sized(26, 26, 157.5, 6.45), Source::Thumb, sized(190, 190, 0, 0), kThumbOrder, kSpecialOrder},
      {"thum_battle", Set::Thumbnail, natural(5, 5), sized(26, 26, 162.5, 11.45), Source::Thumb, sized(190, 190, 5, 5), kThumbOrder, kSpecialOrder},
      {"thum_item", Set::Thumbnail, sized(115, 115, 0, 0), sized(26, 26, 85.3, 3.5), Source::Thumb, sized(115, 115, 0, 0), kThumbOrder, kSpecialOrder},
      {"solider_list", Set::Thumbnail, sized(115, 115, 0, 0), std::nullopt, Source::Thumb, sized(115, 115, 0, 0), {Layer::Back, Layer::Character}, {Layer::Back, Layer::Character}},
      {"thum_list", Set::Thumbnail, sized(90, 90, 5, 5), sized(26, 26, 67, 5.4), Source::Thumb, sized(90, 90, 5, 5), kThumbOrder, kSpecialOrder},
      {"thum_selectlist", Set::Large, sized(90, 90, 2.5, 2.5), sized(26, 26, 67, 5.4), Source::Thumb, sized(90, 90, 2.5, 2.5), kThumbOrder, {Layer::Back, Layer::Character, Layer::Mark}},
      {"map_list", Set::Thumbnail, sized(75, 75, 2.5, 2.5), sized(16, 16, 60, 2.4), Source::Thumb, sized(75, 75, 2.5, 2.5), kThumbOrder, kSpecialOrder},
      {"monster_thum_item", Set::Thumbnail, std::nullopt, sized(26, 26, 85.3, 3.5), Source::Thumb, sized(115, 115, 0, 0), {}, {Layer::Character, Layer::Mark}},
  };
  return rows;
}

const ModeRow* rowOf(std::string_view mode) {
  for (const auto& r : modeTable())
    if (r.mode == mode) return &r;
  return nullptr;
}

// The modes that draw the thumbnail set, for the regular and the special kinds.
constexpr std::array<std::string_view, 6> kRegularThumbModes = {"thum", "thum_battle", "thum_list", "thum_item",
                                                                "solider_list", "map_list"};
// A mode outside these lists takes the large names even when its boxes are small: thum_selectlist
// scales a large back to 90 by 90.
constexpr std::array<std::string_view, 7> kSpecialThumbModes = {"thum", "thum_battle", "thum_list", "thum_item",
                                                                "solider_list", "monster_thum_item", "map_list"};

// The title picks both the naming scheme and the stacking order; the comparison needs capitals.
bool isSpecial(std::string_view title) { return title == "ESA" || title == "SH" || title == "MON"; }

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view mode) {
  return std::find(list.begin(), list.end(), mode) != list.end();
}

// A name built from card data must be a plain catalogue key: letters, digits
// and "_" only, so that no element or rank number can reach another folder.
const std::string& plainKey(const std::string& name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!plain) throw platform::Error("card picture name \"" + platform::printableText(name) + "\" is not a plain name");
  return name;
}

std::string rankText(double rank) {
  // The upper bound keeps the cast to long exact; 3 becomes "3", while 2.5, -1 and NaN throw.
  if (!std::isfinite(rank) || rank < 0 || rank > 1e6 || rank != std::floor(rank))
    throw platform::Error("an SH card needs a whole rank number for its picture");
  return std::to_string(static_cast<long>(rank));
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The catalogue row of a picture name; throws when the catalogue lacks it.
std::shared_ptr<Image> rowFor(const std::string& name) {
  const std::string key = cardImgController::catalogueKey(name);
  auto row = Image::findOneBySID(key);
  if (!row) throw platform::Error("the image catalogue holds no " + key);
  return row;
}

}  // namespace

struct cardImgController::Pictures {
  Picture back, mark, frame;
};

cardImgController::cardImgController(std::string mode, const platform::Library& library)
    : mode_(std::move(mode)), library_(library) {}

// Ends the guarded callback, which holds this; layers already placed stay on their clips.
cardImgController::~cardImgController() { lifetime_.end(); }

// For title SR and an element E the mode battle gives mark_E, bw_sr_E and frame_sr, and thum gives
// mark_E, sw_sr_E and sw_sr. Names that do not apply stay empty, and a name with other characters
// throws.
cardImgController::ImageName cardImgController::getImageName(std::string_view mode, const cardImgSource& card) {
  ImageName n;
  const std::string& e = card.element;
  n.markName = plainKey("mark_" + e);
  if (isSpecial(card.title)) {
    const bool thumb = among(kSpecialThumbModes, mode);
    // A MON card gets a back name only in a thumbnail mode, and it is then the mark's own name;
    // elsewhere backName stays empty and addCardImg() rejects.
    if (card.title == "ESA") n.backName = (thumb ? "thum_" : "esa_") + e;
    else if (card.title == "SH") n.backName = (thumb ? "sh_thum_l" : "sh_l") + rankText(card.rank_num) + "_" + e;
    else if (thumb) n.backName = "mark_" + e;
  } else {
    const std::string r = lower(card.title);
    const bool thumb = among(kRegularThumbModes, mode);
    n.backName = (thumb ? "sw_" : "bw_") + r + "_" + e;
    n.wakuName = (thumb ? "sw_" : "frame_") + r;
    plainKey(*n.wakuName);
  }
  if (n.backName) plainKey(*n.backName);
  return n;
}

platform::Promise<void> cardImgController::addCardImg(std::shared_ptr<platform::DisplayObjectContainer> target,
                                                      const cardImgSource& card) {
  using P = platform::Promise<void>;
  if (!target) return P::rejected(platform::Error("a card picture needs a target clip"));
  if (!lifetime_.alive()) return P::rejected(platform::Error("this card picture composer has been cleared"));
  std::vector<platform::Promise<Picture>> loads;
  const ModeRow* row = rowOf(mode_);
  // Without a row nothing is looked up or loaded, and place() has no layer to add.
  if (row) {
    try {
      const ImageName names = getImageName(mode_, card);
      if (!names.backName) throw platform::Error("a " + card.title + " card has no back in the mode " + mode_);
      const Picture& source = row->source == Source::Detail ? card.detail_img : card.img;
      // place() uses this picture without a test of its own, so it is checked before any load
      // begins.
      if (!source || source->width() <= 0 || source->height() <= 0)
        throw platform::Error(std::string("the card lacks its ") +
                              (row->source == Source::Detail ? "detail_img" : "img") + " for the mode " + mode_);
      // Every row is looked up before anything loads, so a missing name
      // fails the call at once.
      std::vector<std::shared_ptr<Image>> rows = {rowFor(*names.backName), rowFor(names.markName)};
      // The frame goes last because the pictures are later told apart by position and this one may
      // be missing.
      if (names.wakuName) rows.push_back(rowFor(*names.wakuName));
      for (const auto& r : rows) loads.push_back(r->getLoaderPromise());
    } catch (const platform::Error& e) {
      return P::rejected(e);
    }
  }
  // The pending load does not keep the clip alive; if the clip goes first, the promise is
  // rejected.
  std::weak_ptr<platform::DisplayObjectContainer> weakTarget = target;
  // card is captured by value because the caller's reference may be gone when the pictures arrive.
  return platform::all(loads).then(lifetime_.guard([this, weakTarget, card](const std::vector<Picture>& got) {
    auto clip = weakTarget.lock();
    if (!clip) throw platform::Error("the card picture's clip is gone");
    Pictures pictures;
    // Same order as the loads above: back, mark, then the frame if there is one. Fewer than two
    // pictures means the mode has no row, and all three stay null.
    if (got.size() >= 2) pictures = {got[0], got[1], got.size() > 2 ? got[2] : nullptr};
    place(clip, card, pictures);
    // A promise, so that a composer ended meanwhile leaves it unsettled.
    return platform::Promise<void>::resolved();
  }));
}

void cardImgController::place(const std::shared_ptr<platform::DisplayObjectContainer>& target,
                              const cardImgSource& card, const Pictures& pictures) {
  Loaded event;
  event.cic = this;
  event.base = target;
  event.param = card;
  if (const ModeRow* row = rowOf(mode_)) {
    // Every layer is made before any is placed, so a failure places nothing.
    auto scaled = [this](const Picture& pic, const Box& box) {
      return box.natural ? maker_.resize(*pic, pic->width(), pic->height()) : maker_.resize(*pic, box.w, box.h);
    };
    struct Made {
      std::shared_ptr<platform::BitmapData> data;
      Box box;
    };
    std::optional<Made> back, mark, frame;
    if (row->back) back = Made{scaled(pictures.back, *row->back), *row->back};
    // The frame takes the back's box, so the two line up.
    if (row->back && pictures.frame) frame = Made{scaled(pictures.frame, *row->back), *row->back};
    if (row->mark) mark = Made{scaled(pictures.mark, *row->mark), *row->mark};
    const Picture& source = row->source == Source::Detail ? card.detail_img : card.img;
    Made character{maker_.draw(*source, row->character.w, row->character.h), row->character};

    // Measured after scaling, and strictly: a back 277 wide gets the effect, one 250 wide does
    // not.
    const bool effectWanted = back && back->data->width() > 250 && (card.title == "SR" || card.title == "SSR");
    auto effect = effectWanted ? library_.create(kEffectSymbol) : nullptr;

    const auto& order = isSpecial(card.title) ? row->special : row->regular;
    for (Layer layer : order) {
      const std::optional<Made>* made = nullptr;
      // Declared outside the switch because made points to it afterwards; the copy gives the
      // character the same optional type as the other layers.
      std::optional<Made> characterLayer;
      switch (layer) {
        case Layer::Back: made = &back; break;
        case Layer::Mark: made = &mark; break;
        case Layer::Frame: made = &frame; break;
        case Layer::Character:
          characterLayer = character;
          made = &characterLayer;
          break;
      }
      if (!*made) continue;
      auto bmp = maker_.addBitmapForMc((*made)->data, *target, (*made)->box.x, (*made)->box.y);
      bmpArray_.push_back(bmp);
      event.bitmap = bmp;
      // Added straight after the back, so the effect lies above it and below the layers still to
      // come.
      if (layer == Layer::Back && effect) {
        effect->setPosition(0, 0);
        effect->setWidth((*made)->data->width());
        effect->setHeight((*made)->data->height());
        target->addChild(effect);
        // Recorded like a layer so that deleteAllCardImg() removes it, though event.bitmap does
        // not name it.
        bmpArray_.push_back(effect);
      }
    }
  }
  // The list holds layers of earlier calls too, while event.bitmap is the last one placed by this
  // call. The event goes out before the promise of addCardImg() resolves.
  event.array = bmpArray_;
  dispatchEvent(event);
}

// With nothing placed the composer stays usable. Otherwise lifetime_ ends too, so pending loads
// place nothing more and a later addCardImg() is rejected.
void cardImgController::deleteAllCardImg() {
  if (bmpArray_.empty()) return;
  for (const auto& o : bmpArray_) deleteCardImg(*o);
  bmpArray_.clear();
  lifetime_.end();
}

void cardImgController::deleteCardImg(platform::DisplayObject& object) {
  if (object.parent()) object.removeFromParent();
}

std::vector<SymbolUse> cardImgController::symbolUses() { return {{kEffectSymbol}}; }

}  // namespace qwd
