/*
 * Checks how a card picture is built up from catalogue parts and the card's own images, and what
 * is left when that fails or is cut short. Most tests store single-colour pictures and list them
 * in a small catalogue, let the composer load them on the event loop, then read the placed layers
 * back from the target sprite by colour, size and place. Loading is asynchronous, so a test must
 * run the loop before it looks at the result. The last two tests use the bundled catalogue
 * instead, first for the part names alone and then for whole cards.
 */
#include "utils/cardImgController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "models/io/LocalStore.h"
#include "models/statics/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/PngWriter.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/statics/Card.h"
#include "support/CatalogueRows.h"
#include "support/TempDir.h"
#include "support/AssetsDir.h"

using namespace platform;

namespace {

// Each picture of the fixture catalogue is one colour by its role, so that a
// placed layer tells what it is from any of its pixels.
constexpr uint32_t kBack = 0xFFFF0000, kFrame = 0xFF00FF00, kMark = 0xFF0000FF;
// These two mark the pictures handed over in cardImgSource; the three above come from the
// catalogue.
constexpr uint32_t kThumb = 0xFFFFFF00, kDetail = 0xFFFF00FF;

std::vector<uint8_t> png(int w, int h, uint32_t argb) { return PngWriter::encode(BitmapData(w, h, true, argb)); }

std::shared_ptr<const BitmapData> picture(int w, int h, uint32_t argb) {
  return std::make_shared<const BitmapData>(w, h, true, argb);
}

class CardImgControllerTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    library.loadFile(qwd::test::assetsDir() / "library" / "cardImg.json");
    // Large backs are wider than 250 px, so the top rarities get the effect
    // where a mode shows them at their own size.
    std::ostringstream csv;
    csv << "staticID,name,chapter,updatedStr\n";
    // Writes the catalogue row and the file together. The row's ID is the file's path below
    // images/, and the two must match for a listed picture to be found.
    auto add = [&](const std::string& name, int w, int h, uint32_t colour) {
      csv << "card/" << name << ".png," << name << ",1,2014-07-01 12:00:00\n";
      qwd::LocalStore::saveBytes("images/card/" + name + ".png", png(w, h, colour));
    };
    // Only these three rarities get pictures. The HR case further down relies on having none, so
    // adding HR here would make that card composable.
    for (const char* r : {"n", "sr", "ssr"}) {
      add(std::string("bw_") + r + "_fire", 300, 360, kBack);
      add(std::string("frame_") + r, 300, 360, kFrame);
      add(std::string("sw_") + r + "_fire", 190, 190, kBack);
      add(std::string("sw_") + r, 190, 190, kFrame);
    }
    // The special kinds have parts of their own, in a large and a thumbnail size. The l1 in the SH
    // names carries the card's rank_num, which card() sets to 1.
    add("mark_fire", 40, 40, kMark);
    add("thum_fire", 190, 190, kBack);
    add("esa_fire", 300, 360, kBack);
    add("sh_l1_fire", 300, 360, kBack);
    add("sh_thum_l1_fire", 190, 190, kBack);
    testsupport::loadCsv<qwd::Image>(csv.str());
  }

  static qwd::cardImgSource card(std::string title, std::string element = "fire") {
    qwd::cardImgSource c;
    c.title = std::move(title);
    c.element = std::move(element);
    c.rank_num = 1;
    // Neither 60x60 nor 120x144 appears among the expected layers, so a character left unscaled
    // can't pass for a correct one.
    c.img = picture(60, 60, kThumb);
    c.detail_img = picture(120, 144, kDetail);
    return c;
  }

  // A placed layer as the test reads it: its role (B back, F frame, M mark,
  // C thumbnail character, D detail character, E effect), size and place.
  struct Seen {
    char what;
    double w, h, x, y;
    friend bool operator==(const Seen& a, const Seen& b) {
      // Places such as 207.2 are computed in floating point, so they are compared with a small
      // tolerance rather than for equality.
      auto near = [](double p, double q) { return std::abs(p - q) < 1e-6; };
      return a.what == b.what && near(a.w, b.w) && near(a.h, b.h) && near(a.x, b.x) && near(a.y, b.y);
    }
    friend std::ostream& operator<<(std::ostream& o, const Seen& s) {
      return o << s.what << " " << s.w << "x" << s.h << " at (" << s.x << ", " << s.y << ")";
    }
  };
  // Lists the children from bottom to top, so comparing two lists checks the stacking order as
  // well.
  static std::vector<Seen> layersOf(const DisplayObjectContainer& clip) {
    std::vector<Seen> out;
    for (size_t i = 0; i < clip.numChildren(); ++i) {
      const auto& o = clip.getChildAt(i);
      char what = '?';
      // The effect is recognised by its class and must be sorted out first, as it has no single
      // bitmap to read a pixel from.
      if (std::dynamic_pointer_cast<MovieClip>(o)) {
        what = 'E';
      } else if (auto b = std::dynamic_pointer_cast<Bitmap>(o)) {
        // The colour must match exactly, alpha included. A picture of none of the five colours
        // stays '?' and fails the comparison.
        switch (b->bitmapData()->getPixel32(b->bitmapData()->width() / 2, 1)) {
          case kBack: what = 'B'; break;
          case kFrame: what = 'F'; break;
          case kMark: what = 'M'; break;
          case kThumb: what = 'C'; break;
          case kDetail: what = 'D'; break;
          default: break;
        }
      }
      out.push_back({what, o->width(), o->height(), o->x(), o->y()});
    }
    return out;
  }

  // Composes and settles; the promise's outcome is returned.
  Promise<void> compose(qwd::cardImgController& cic, const std::shared_ptr<Sprite>& target,
                        const qwd::cardImgSource& c) {
    auto p = cic.addCardImg(target, c);
    // The loop stops when the promise settles or the time limit runs out. In the second case the
    // promise comes back still pending, so callers check for the outcome they expect and don't
    // take a return as success.
    loop.runUntil([&] { return !p.isPending(); }, 2000);
    return p;
  }

  Library library;
};

// The mode table: what each mode composes of a regular SR card, bottom first.
TEST_F(CardImgControllerTest, EachModeComposesItsLayersAtTheirSizesInItsOrder) {
  struct Case {
    const char* mode;
    std::vector<Seen> layers;
  };
  // In the first three modes the fixture's back and mark keep their own 300x360 and 40x40, while
  // the character grows from 120x144 to 520x624. A mode's inset can move the mark too: thum_battle
  // shifts everything by 5, from 157.5 to 162.5. But thum_list and thum_selectlist inset their
  // layers by 5 and 2.5 and still share one mark place. The last two rows have no layers for an SR
  // card, yet they must complete like the others.
  const std::vector<Case> cases = {
      {"evo", {{'B', 300, 360, 0, 0}, {'E', 300, 360, 0, 0}, {'F', 300, 360, 0, 0}, {'M', 40, 40, 431, 16}, {'D', 520, 624, 0, 0}}},
      {"gacha", {{'B', 300, 360, 0, 0}, {'E', 300, 360, 0, 0}, {'F', 300, 360, 0, 0}, {'M', 40, 40, 431, 16}, {'D', 520, 624, 0, 0}}},
      {"detail_prof_big", {{'B', 300, 360, 0, 0}, {'E', 300, 360, 0, 0}, {'F', 300, 360, 0, 0}, {'M', 40, 40, 431, 16}, {'D', 520, 624, 0, 0}}},
      {"power_up", {{'B', 277, 350, 0, 0}, {'E', 277, 350, 0, 0}, {'F', 277, 350, 0, 0}, {'M', 37, 37, 228, 8.5}, {'D', 277, 350, 0, 0}}},
      {"battle", {{'B', 277, 350, 0, 0}, {'E', 277, 350, 0, 0}, {'F', 277, 350, 0, 0}, {'M', 37, 37, 228, 8.5}, {'D', 277, 350, 0, 0}}},
      {"detail_prof", {{'B', 250, 316, 0, 0}, {'F', 250, 316, 0, 0}, {'M', 33, 33, 207.2, 7.6}, {'D', 250, 316, 0, 0}}},
      {"thum", {{'B', 190, 190, 0, 0}, {'C', 190, 190, 0, 0}, {'F', 190, 190, 0, 0}, {'M', 26, 26, 157.5, 6.45}}},
      {"thum_battle", {{'B', 190, 190, 5, 5}, {'C', 190, 190, 5, 5}, {'F', 190, 190, 5, 5}, {'M', 26, 26, 162.5, 11.45}}},
      {"thum_item", {{'B', 115, 115, 0, 0}, {'C', 115, 115, 0, 0}, {'F', 115, 115, 0, 0}, {'M', 26, 26, 85.3, 3.5}}},
      {"solider_list", {{'B', 115, 115, 0, 0}, {'C', 115, 115, 0, 0}}},
      {"thum_list", {{'B', 90, 90, 5, 5}, {'C', 90, 90, 5, 5}, {'F', 90, 90, 5, 5}, {'M', 26, 26, 67, 5.4}}},
      {"thum_selectlist", {{'B', 90, 90, 2.5, 2.5}, {'C', 90, 90, 2.5, 2.5}, {'F', 90, 90, 2.5, 2.5}, {'M', 26, 26, 67, 5.4}}},
      {"map_list", {{'B', 75, 75, 2.5, 2.5}, {'C', 75, 75, 2.5, 2.5}, {'F', 75, 75, 2.5, 2.5}, {'M', 16, 16, 60, 2.4}}},
      {"monster_thum_item", {}},
      {"no_such_mode", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    qwd::cardImgController cic(c.mode, library);
    auto target = std::make_shared<Sprite>();
    int events = 0;
    bool eventBeforePromise = false;
    std::shared_ptr<Bitmap> eventBitmap;
    auto sub = cic.addEventListener(qwd::cardImgController::LOAD_COMPLETE, [&](Event& e) {
      ++events;
      // The cast to a reference throws if the event is of another type, so a wrong event can't
      // slip through unnoticed.
      auto& loaded = dynamic_cast<qwd::cardImgController::Loaded&>(e);
      EXPECT_EQ(loaded.cic, &cic);
      EXPECT_EQ(loaded.base, target);
      EXPECT_EQ(loaded.param.title, "SR");
      // This equality holds because each case composes a single card on a new sprite.
      EXPECT_EQ(loaded.array.size(), target->numChildren());
      eventBitmap = loaded.bitmap;
    });
    auto p = cic.addCardImg(target, card("SR"));
    // The callback records whether the event had already fired when the promise was fulfilled.
    // Listeners may rely on that order, so the event must be sent before the promise is resolved.
    p.then([&] { eventBeforePromise = events == 1; }).done();
    EXPECT_EQ(events, 0) << "the pictures arrive on a later turn";
    loop.runUntil([&] { return !p.isPending(); }, 2000);
    ASSERT_TRUE(p.isFulfilled()) << (p.isRejected() ? p.error().message() : "pending");
    // The wait ends as soon as the promise settles; draining the loop lets the callback above run
    // before its flag is checked.
    loop.drain();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(eventBeforePromise);
    EXPECT_EQ(layersOf(*target), c.layers);
    // The composer's own list counts the effect clip too, so it has five entries for an SR card in
    // battle mode.
    EXPECT_EQ(cic.bmpArray().size(), c.layers.size());
    // The event's bitmap is the last layer placed, never the effect clip.
    if (c.layers.empty()) EXPECT_FALSE(eventBitmap);
    else EXPECT_EQ(eventBitmap, target->getChildAt(target->numChildren() - 1));
  }
}

// Picture names: the set follows the mode, the special kinds have no frame.
TEST_F(CardImgControllerTest, PictureNamesFollowTheKindAndTheModesSet) {
  struct Case {
    const char* mode;
    const char* title;
    std::optional<std::string> back, frame;
  };
  // Names are formed without asking the catalogue: bw_hn_fire is returned though the fixture has
  // no such picture. The set doesn't simply follow the size, as thum_selectlist shows its cards at
  // 90 px but takes the large bw_ and frame_ names. An empty optional means that the kind has no
  // such part in that mode.
  const std::vector<Case> cases = {
      {"battle", "SR", "bw_sr_fire", "frame_sr"},
      {"thum_item", "SR", "sw_sr_fire", "sw_sr"},
      {"thum_selectlist", "HN", "bw_hn_fire", "frame_hn"},
      {"monster_thum_item", "N", "bw_n_fire", "frame_n"},
      {"thum_item", "ESA", "thum_fire", std::nullopt},
      {"thum_selectlist", "ESA", "esa_fire", std::nullopt},
      {"thum_battle", "SH", "sh_thum_l1_fire", std::nullopt},
      {"gacha", "SH", "sh_l1_fire", std::nullopt},
      {"monster_thum_item", "MON", "mark_fire", std::nullopt},
      {"battle", "MON", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.title);
    auto names = qwd::cardImgController::getImageName(c.mode, card(c.title));
    EXPECT_EQ(names.backName, c.back);
    EXPECT_EQ(names.wakuName, c.frame);
    EXPECT_EQ(names.markName, "mark_fire");
  }
}

TEST_F(CardImgControllerTest, SpecialKindsStackBackMarkAndCharacterWithoutFrame) {
  struct Case {
    const char* mode;
    const char* title;
    std::vector<Seen> layers;
  };
  // Sizes and places stay those of the mode; what changes with the kind is which layers exist and
  // their order. An ESA card has its mark below the character in thum_item but above it in
  // thum_selectlist. The effect needs both a top rarity and a large enough back, so an N card in
  // battle goes without it.
  const std::vector<Case> cases = {
      {"thum_item", "ESA", {{'B', 115, 115, 0, 0}, {'M', 26, 26, 85.3, 3.5}, {'C', 115, 115, 0, 0}}},
      {"thum_selectlist", "ESA", {{'B', 90, 90, 2.5, 2.5}, {'C', 90, 90, 2.5, 2.5}, {'M', 26, 26, 67, 5.4}}},
      {"battle", "SH", {{'B', 277, 350, 0, 0}, {'M', 37, 37, 228, 8.5}, {'D', 277, 350, 0, 0}}},
      {"monster_thum_item", "MON", {{'C', 115, 115, 0, 0}, {'M', 26, 26, 85.3, 3.5}}},
      // An enemy's thumbnail back is its element mark.
      {"solider_list", "MON", {{'M', 115, 115, 0, 0}, {'C', 115, 115, 0, 0}}},
      // An SSR at the 250-px detail size and as a thumbnail gets no effect.
      {"detail_prof", "SSR", {{'B', 250, 316, 0, 0}, {'F', 250, 316, 0, 0}, {'M', 33, 33, 207.2, 7.6}, {'D', 250, 316, 0, 0}}},
      {"thum_item", "SSR", {{'B', 115, 115, 0, 0}, {'C', 115, 115, 0, 0}, {'F', 115, 115, 0, 0}, {'M', 26, 26, 85.3, 3.5}}},
      {"battle", "N", {{'B', 277, 350, 0, 0}, {'F', 277, 350, 0, 0}, {'M', 37, 37, 228, 8.5}, {'D', 277, 350, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.title);
    qwd::cardImgController cic(c.mode, library);
    auto target = std::make_shared<Sprite>();
    auto p = compose(cic, target, card(c.title));
    ASSERT_TRUE(p.isFulfilled()) << (p.isRejected() ? p.error().message() : "pending");
    EXPECT_EQ(layersOf(*target), c.layers);
  }
}

// A card that cannot be composed fails the call: nothing is placed and no
// event fires.
TEST_F(CardImgControllerTest, ACardThatCannotBeComposedRejectsAndPlacesNothing) {
  // The thumbnail stays set here, so the case shows that a large mode doesn't fall back to it when
  // the detail picture is absent.
  auto noDetail = card("SR");
  noDetail.detail_img.reset();
  auto emptyThumb = card("R");
  emptyThumb.img = picture(0, 0, 0);
  auto badRank = card("SH");
  badRank.rank_num = 1.5;
  struct Case {
    const char* what;
    const char* mode;
    qwd::cardImgSource card;
  };
  // The NUL case passes its length of 6, since a string made from the literal alone would end at
  // the NUL and become plain "fire". The enemy in battle fails because its kind has no back name
  // there, and HR because the names it yields aren't in the catalogue.
  const std::vector<Case> cases = {
      {"an element that climbs out of the folder", "battle", card("SR", "../../etc/passwd")},
      {"an element with a slash", "thum_item", card("N", "fire/x")},
      {"an element with a NUL", "thum_item", card("N", std::string("fire\0x", 6))},
      {"an SH card whose rank is not whole", "battle", badRank},
      {"an enemy in a large mode", "battle", card("MON")},
      {"a rarity without pictures", "battle", card("HR")},
      {"a large mode without detail_img", "battle", noDetail},
      {"an empty thumbnail", "thum_item", emptyThumb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qwd::cardImgController cic(c.mode, library);
    auto target = std::make_shared<Sprite>();
    int events = 0;
    auto sub = cic.addEventListener(qwd::cardImgController::LOAD_COMPLETE, [&](Event&) { ++events; });
    auto p = compose(cic, target, c.card);
    EXPECT_TRUE(p.isRejected());
    // Composing is all or nothing: even when some parts could be loaded, none may be left on the
    // sprite.
    EXPECT_EQ(target->numChildren(), 0u);
    EXPECT_EQ(events, 0);
  }
  // A picture whose file does not decode rejects as well.
  qwd::LocalStore::saveBytes("images/card/mark_fire.png", {'n', 'o'});
  // The catalogue row for the mark still stands, so the lookup succeeds and the failure comes only
  // at decoding. The back and the frame of the N card are intact, and still nothing may be placed.
  qwd::cardImgController cic("thum_item", library);
  auto target = std::make_shared<Sprite>();
  auto p = compose(cic, target, card("N"));
  EXPECT_TRUE(p.isRejected());
  EXPECT_EQ(target->numChildren(), 0u);
}

TEST_F(CardImgControllerTest, DeletingAllLayersEndsTheComposer) {
  qwd::cardImgController cic("thum_item", library);
  cic.deleteAllCardImg();  // nothing drawn: still usable
  auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
  ASSERT_TRUE(compose(cic, a, card("N")).isFulfilled());
  ASSERT_TRUE(compose(cic, b, card("SR")).isFulfilled());
  // Four layers for each of the two cards, on two different sprites. The list spans all targets,
  // which is how one call can clear both.
  EXPECT_EQ(cic.bmpArray().size(), 8u) << "one list for every card composed";
  // The loop doesn't run between this call and the deletion, so the card is caught while its
  // pictures are still on the way.
  auto inFlight = cic.addCardImg(a, card("N"));
  cic.deleteAllCardImg();
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(b->numChildren(), 0u);
  loop.drain();  // every picture is on the device: what would load has loaded
  // The promise of a dropped card is neither fulfilled nor rejected, so code that waits for it
  // alone would wait for good.
  EXPECT_TRUE(inFlight.isPending()) << "a card in flight places nothing";
  EXPECT_EQ(a->numChildren(), 0u);
  // Unlike the first deletion, which found nothing drawn, the second one ended the composer for
  // good; a new card needs a new composer.
  EXPECT_TRUE(compose(cic, a, card("N")).isRejected()) << "a cleared composer takes no more cards";
}

TEST_F(CardImgControllerTest, ADestroyedComposerPlacesNothingLate) {
  auto target = std::make_shared<Sprite>();
  // Declared outside the block so that it outlives the composer and can be examined afterwards.
  Promise<void> p;
  {
    // The composer is gone at the end of this block, before the loop has delivered a picture.
    // Loads that finish later must notice this and touch neither the composer nor the sprite.
    qwd::cardImgController cic("battle", library);
    p = cic.addCardImg(target, card("SR"));
  }
  loop.drain();  // every picture is on the device: what would load has loaded
  EXPECT_TRUE(p.isPending());
  EXPECT_EQ(target->numChildren(), 0u);
}

// The bundled catalogue holds every part the composer asks for, for every
// kind and element the bundled cards use, and each part is a picture that
// shows (not blank).
TEST(CardImgBundledPictures, EveryModeFindsItsPartsInTheBundledCatalogue) {
  const auto root = qwd::test::assetsDir() / "resourcesForLocalMode";
  std::ifstream in(root / "utf-8" / "images.csv");
  std::set<std::string> keys;
  // The key is the text before the first comma. If the file can't be opened the set stays empty,
  // and each lookup below fails instead of passing unseen.
  for (std::string line; std::getline(in, line);) keys.insert(line.substr(0, line.find(',')));
  const std::vector<std::string> modes = {"evo", "gacha", "detail_prof_big", "power_up", "battle", "detail_prof",
                                          "thum", "thum_battle", "thum_item", "solider_list", "thum_list",
                                          "thum_selectlist", "map_list", "monster_thum_item"};
  // The loops form 14 × 9 × 7 = 882 combinations, many of which share parts; the set keeps each
  // key once, so a picture is read and decoded a single time.
  std::set<std::string> used;
  for (const auto& mode : modes)
    for (const char* title : {"N", "HN", "R", "HR", "SR", "SSR", "ESA", "SH", "MON"})
      for (const char* element : {"fire", "water", "earth", "wind", "light", "dark", "none"}) {
        qwd::cardImgSource c;
        c.title = title;
        c.element = element;
        c.rank_num = 1;
        auto names = qwd::cardImgController::getImageName(mode, c);
        // The mark name isn't optional, so it is wrapped to give the list one element type. Kinds
        // without a back or a frame in a mode are skipped.
        for (const auto& n : {names.backName, names.wakuName, std::optional<std::string>(names.markName)})
          if (n) used.insert(qwd::cardImgController::catalogueKey(*n));
      }
  for (const auto& key : used) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(keys.count(key));
    std::ifstream f(root / "images" / key, std::ios::binary);
    // The empty braces stand for the end iterator, so the whole file is read.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    BitmapData pic = ImageDecoder::decode(bytes, key);
    // Checked before the pixel is read, as an empty picture has none; a failure here ends the test
    // at this key.
    ASSERT_GT(pic.width(), 0);
    // One pixel near the top, halfway across, stands for the picture: its alpha must not be 0.
    EXPECT_NE(pic.getPixel32(pic.width() / 2, 2) >> 24, 0u) << "a part a person can see";
  }
}

}  // namespace

namespace {

// A bundled card, its pictures fetched from the bundled files on first use
// (image source "local"), composed in a large and a thumbnail mode.
class CardImgFromBundledData : public testsupport::LoopFixture {
 protected:
  // A failure here leaves SetUp at once, and GoogleTest then skips the test body.
  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), "");
    library.loadFile(qwd::test::assetsDir() / "library" / "cardImg.json");
  }
  // Cards are looked up through static functions, so the catalogue outlives the fixture object and
  // has to be unloaded. GoogleTest calls this even when SetUp failed.
  void TearDown() override { testplayers::unloadBundledCatalogue(); }
  template <class T>
  bool settle(const Promise<T>& p) {
    // A timeout and a rejection both give false, so a caller that wants to tell them apart must
    // look at the promise itself.
    return loop.runUntil([&] { return !p.isPending(); }, 5000) && p.isFulfilled();
  }
  testsupport::TempDir dir;
  Library library;
};

TEST_F(CardImgFromBundledData, ABundledCardComposesFromTheBundledPictures) {
  for (const char* sid : {"card0001-1", "card0002-1"}) {
    SCOPED_TRACE(sid);
    auto card = qwd::Card::findOneBySID(sid);
    ASSERT_TRUE(card);
    // Both pictures have to be loaded before the source is made from the card, because the test
    // expects it to hold them at once.
    ASSERT_TRUE(settle(card->image->getLoaderPromise()));
    ASSERT_TRUE(settle(card->imageDetail->getLoaderPromise()));
    const auto source = qwd::cardImgSource::fromCard(*card);
    EXPECT_EQ(source.title, card->rarity.value_or(""));
    EXPECT_EQ(source.element, card->attribute.value_or(""));
    ASSERT_TRUE(source.img && source.detail_img);
    // One mode of each size, so that both the detail picture and the thumbnail are used.
    for (const char* mode : {"battle", "thum_item"}) {
      SCOPED_TRACE(mode);
      qwd::cardImgController cic(mode, library);
      auto target = std::make_shared<Sprite>();
      auto p = cic.addCardImg(target, source);
      ASSERT_TRUE(settle(p)) << (p.isRejected() ? p.error().message() : "pending");
      // An effect would make a fifth child, so this count holds only for cards whose rarity gets
      // none in battle; keep that in mind when choosing other IDs.
      EXPECT_EQ(target->numChildren(), 4u) << "back, frame, mark and character";
    }
  }
}

}  // namespace
