// The layout check against small stages whose faults are known: each case
// is a manifest of one symbol "page" placed on the stage, and what the check
// must say of it.
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/media/PngWriter.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

namespace {

using platform::DisplayObjectContainer;

// One row of the table. `children` becomes the child list of the symbol "page", `change` then
// alters the built page, and `name` is printed with each failed expectation. The parts in `faults`
// all belong to one message, since a case with faults expects exactly one.
struct Case {
  const char* name;
  std::string children;  // the children of the page symbol, as JSON
  // Faults the check must report, each by a part of its message; none: clean.
  std::vector<std::string> faults;
  // Runs once the page is on the stage, so it may reach the stage through page.parent(). Left out,
  // it is an empty function, which the test checks for before calling.
  std::function<void(DisplayObjectContainer& page)> change = {};
};

// A text child `name` at (x, y), 200 x 40, saying `text` at 20 px.
std::string text(const char* name, int x, int y, const char* says, int width = 200) {
  // The arguments go into the JSON as they are, so a quote or a backslash in `says` would break
  // the manifest.
  return std::string(R"({"name": ")") + name + R"(", "kind": "text", "x": )" + std::to_string(x) + R"(, "y": )" +
         std::to_string(y) + R"(, "width": )" + std::to_string(width) + R"(, "height": 40, "text": ")" + says +
         R"(", "format": {"size": 20}})";
}

// The tap listeners the cases add, kept for the length of a case.
std::vector<platform::Subscription> taps;

void listenForTaps(DisplayObjectContainer& page, const char* path) {
  // The handler does nothing, because what makes the object a button for the check is that a
  // listener is there. `path` must name a child the page has.
  taps.push_back(page.child(path)->addEventListener(platform::PointerEvent::CLICK, [](platform::Event&) {}));
}

// A layer of its own on the stage, made as the shell makes its layers: a
// plain sprite named `name`.
std::shared_ptr<platform::Sprite> addLayer(DisplayObjectContainer& page, const char* name) {
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName(name);
  // The layer becomes a sibling of the page and is added after it, so it is drawn over the page
  // and the two meet only in the stage. That makes its parts and the page's parts belong to
  // different layers.
  page.parent()->addChild(layer);
  return layer;
}

// A one-word text field at (x, y), w x h, 22 px, the word wrapped to the width.
std::shared_ptr<platform::TextField> label(const char* name, double x, double y, double w, double h, const char* says) {
  auto t = std::make_shared<platform::TextField>();
  t->setName(name);
  t->setPosition(x, y);
  t->setWidth(w);
  t->setHeight(h);
  platform::TextFormat f;
  f.size = 22;
  f.align = "center";
  t->setDefaultTextFormat(f);
  t->setMultiline(true);
  // Wrapping lets a label in a narrow field run downwards, as on the item box's tab, whose field
  // is 30 wide and 104 high.
  t->setWordWrap(true);
  t->setText(says);
  return t;
}

// The item box's tab as the item layer draws it at the screen's left edge:
// its art, then its label over it.
void addItemTab(DisplayObjectContainer& page) {
  auto tab = std::make_shared<platform::Sprite>();
  tab->setName("tab");
  tab->setPosition(0, 350);
  tab->graphics().beginFill(0x5A4632);
  tab->graphics().drawRect(0, 0, 40, 120);
  // The label is a child of the sprite that paints the block, so it is drawn after the block and
  // has art of its own directly beneath it.
  tab->addChild(label("label", 5, 8, 30, 104, "道具箱"));
  addLayer(page, "items")->addChild(tab);
}

// A picture of `w` x `h` at (x, y).
std::shared_ptr<platform::Bitmap> picture(const char* name, double x, double y, int w, int h) {
  // The data is declared transparent although each pixel is opaque. The walk therefore records it
  // as a picture and not also as a fill, so it hides nothing beneath it.
  auto b = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, 0xFF886644));
  b->setName(name);
  b->setPosition(x, y);
  return b;
}

// A monster's picture as the enemies' layer holds it: `w` x `h` of
// transparency with the creature's ink in an L along its left and bottom
// edges, in two colours (art, not a block).
std::shared_ptr<platform::Bitmap> creature(const char* name, double x, double y, int w, int h) {
  // At 200 x 200 the ink is a strip about 67 wide on the left and one about 67 high at the bottom.
  // The ink touches all four edges, so its box is the full 200 x 200, and only a look at the
  // pixels tells that the upper right is clear.
  auto data = std::make_shared<platform::BitmapData>(w, h, true, 0);
  data->fillRect({0, 0, w / 3.0, static_cast<double>(h)}, 0xFF4A7A4A);
  data->fillRect({0, h * 2 / 3.0, static_cast<double>(w), h / 3.0}, 0xFFE0C040);
  auto b = std::make_shared<platform::Bitmap>(data);
  b->setName(name);
  b->setPosition(x, y);
  return b;
}

// A flat block `w` x `h` at (x, y) in `colour`, at `alpha`.
std::shared_ptr<platform::Sprite> block(const char* name, double x, double y, double w, double h, uint32_t colour,
                                        double alpha = 1) {
  auto s = std::make_shared<platform::Sprite>();
  s->setName(name);
  s->setPosition(x, y);
  // With `alpha` 0 the walk records neither a fill nor glass for the block, which leaves a surface
  // that can take presses without being seen.
  s->graphics().beginFill(colour, alpha);
  s->graphics().drawRect(0, 0, w, h);
  return s;
}

// A button as code makes one: a captioned block that listens for taps.
std::shared_ptr<platform::Sprite> tapButton(const char* name, double x, double y, double w, double h, const char* says) {
  auto b = block(name, x, y, w, h, 0x336699);
  b->addChild(label("caption", 0, 0, w, h, says));
  // The listener sits on the block and not on its caption, so the button's box is the whole block
  // and the caption counts as something it holds.
  taps.push_back(b->addEventListener(platform::PointerEvent::CLICK, [](platform::Event&) {}));
  return b;
}

// The enemies' layer and the markers' layer of a battle page, as the page
// fills them: the enemy (an L of ink in a 200 x 200 picture at (200, 300))
// and then `marker` over it.
void markersOver(DisplayObjectContainer& page, std::shared_ptr<platform::DisplayObject> marker) {
  // `page` here is the battle page itself and must have the containers "enemies" and "markers".
  // Its design lists "enemies" first, so the marker is drawn over the enemy whatever the order of
  // these two calls.
  auto enemies = std::dynamic_pointer_cast<DisplayObjectContainer>(page.child("enemies"));
  enemies->addChild(creature("enemy0", 200, 300, 200, 200));
  std::dynamic_pointer_cast<DisplayObjectContainer>(page.child("markers"))->addChild(std::move(marker));
}

// The bottom bar the shell lays over every page: 640 x 110 at y 850, taking presses.
void addBottomBar(DisplayObjectContainer& page) {
  auto bar = addLayer(page, "menus");
  auto tabs = block("under", 0, 850, 640, 110, 0x3A2A1A);
  tabs->addChild(label("tab", 0, 60, 106, 40, "移動"));
  // The bar covers about 11% of a 640 x 960 screen, less than kSurfaceShare, so for the walk it is
  // a button and not a cover.
  taps.push_back(tabs->addEventListener(platform::PointerEvent::MOUSE_DOWN, [](platform::Event&) {}));
  bar->addChild(tabs);
}

// A dialog the page draws on its own clip: its box at `y`, the OK button
// on its lower edge.
void addPageDialog(DisplayObjectContainer& page, double y) {
  auto dialog = block("dialog", 80, y, 480, 320, 0x1A1A33);
  dialog->addChild(label("ask", 20, 20, 440, 40, "送信しますか？"));
  // The button lands at x 140 and at `y` + 240 on the stage. With `y` at 600 it spans 840 to 900
  // and its centre, 870, is inside the bar that begins at 850; with `y` at 320 its centre is at
  // 590, well clear.
  dialog->addChild(tapButton("ok", 60, 240, 160, 60, "OK"));
  page.addChild(dialog);
}

// The page's child "loot" as the code shows a list it makes: under a name
// of its own, no longer the design's.
void showsAsTheCodes(DisplayObjectContainer& page) { page.child("loot")->setName("summary"); }

// The symbols the cases build on, written as the members of a JSON object without its braces,
// since each test puts them inside "symbols" and adds a comma and "page" behind them. The last
// entry must therefore have no comma after it. The delimiter `json` is needed because the caption
// "myShop (shop, 0)" holds a bracket followed by a quote, which would end a plain raw string.
const std::string kSymbols = R"json(
  "box": {"kind": "movieclip", "bounds": [0, 0, 300, 200], "look": {"color": "#FFFFFF"}},
  "glass": {"kind": "movieclip", "bounds": [0, 0, 300, 200], "look": {"color": "#FFFFFF", "alpha": 0.8}},
  "okButton": {"kind": "movieclip", "bounds": [0, 0, 120, 50], "look": {"color": "#336699", "caption": "OK"}},
  "drawer": {"kind": "movieclip", "bounds": [0, 0, 240, 60], "look": {"color": "#224488"},
             "children": [{"name": "tab", "kind": "movieclip", "x": 0, "y": 0, "bounds": [0, 0, 58, 60],
                           "look": {"color": "#112244", "caption": "SNS"}}]},
  "bareButton": {"kind": "movieclip", "bounds": [0, 0, 120, 50], "look": {"color": "#336699"}},
  "Footer": {"kind": "movieclip", "bounds": [0, 0, 640, 100], "look": {"color": "#444444", "caption": "Footer"}},
  "group": {"kind": "movieclip", "bounds": [0, 0, 400, 100], "look": {"color": "#444444", "caption": "まとめ"},
            "children": [{"name": "a", "symbol": "okButton", "x": 0, "y": 0},
                         {"name": "b", "symbol": "okButton", "x": 280, "y": 0}]},
  "cardPicture": {"kind": "bitmap", "bounds": [0, 0, 100, 100], "look": {"color": "#886644"}},
  "mailRow": {"kind": "movieclip", "bounds": [0, 0, 640, 120], "look": {"color": "#2A2A3A"},
              "children": [{"name": "card", "symbol": "cardPicture", "x": 0, "y": 10},
                           {"name": "subject", "kind": "text", "x": 120, "y": 40, "width": 400, "height": 40,
                            "text": "運営からのお知らせ", "format": {"size": 20}}]},
  "artButton": {"kind": "movieclip", "bounds": [0, 0, 160, 60],
                "children": [{"name": "art", "symbol": "cardPicture", "x": 0, "y": 0, "width": 160, "height": 60},
                             {"name": "caption", "kind": "text", "x": 0, "y": 10, "width": 160, "height": 40,
                              "text": "受け取る", "format": {"size": 20, "align": "center"}}]},
  "shopPage": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "look": {"color": "#6E3C63", "caption": "myShop (shop, 0)"}},
  "levelUp": {"kind": "movieclip", "bounds": [0, 0, 640, 300], "look": {"color": "#222222", "caption": "LEVEL UP"},
              "children": [{"name": "now", "kind": "text", "x": 40, "y": 220, "width": 250, "height": 40, "text": "Lv 3"}]},
  "battlePage": {"kind": "movieclip", "bounds": [0, 0, 640, 960],
                 "children": [{"name": "enemies", "kind": "sprite"}, {"name": "markers", "kind": "sprite"}]},
  "lootList": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "look": {"color": "#000000", "alpha": 0.7},
               "children": [{"name": "heading", "kind": "text", "x": 0, "y": 200, "width": 640, "height": 50,
                             "text": "獲得アイテム", "format": {"size": 34, "align": "center"}}]},
  "lootListOpaque": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "look": {"color": "#000000"},
                     "children": [{"name": "heading", "kind": "text", "x": 0, "y": 200, "width": 640, "height": 50,
                                   "text": "獲得アイテム", "format": {"size": 34, "align": "center"}}]},
  "dim": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "look": {"color": "#000000", "alpha": 0.5}},
  "namedCard": {"kind": "movieclip", "bounds": [0, 0, 100, 140],
                "children": [{"name": "card", "kind": "sprite"},
                             {"name": "plate", "kind": "sprite", "x": 0, "y": 100, "bounds": [0, 0, 100, 40],
                              "look": {"color": "#222222"}}]},
  "badge": {"kind": "movieclip", "bounds": [0, 0, 40, 40], "look": {"color": "#CC0000"},
            "children": [{"name": "num", "kind": "text", "x": 0, "y": 4, "width": 40, "height": 32, "text": "7",
                          "format": {"size": 20, "align": "center"}}]},
  "crestMarker": {"kind": "movieclip", "bounds": [0, 0, 90, 90], "look": {"color": "#000000", "picture": "crest.png"}},
  "crestedBattle": {"kind": "movieclip", "bounds": [0, 0, 640, 960],
                    "children": [{"name": "enemies", "kind": "sprite"},
                                 {"name": "markers", "kind": "sprite",
                                  "children": [{"name": "m0", "symbol": "crestMarker", "x": 230, "y": 350}]}]},
  "itemCell": {"kind": "movieclip", "bounds": [0, 0, 100, 100], "look": {"color": "#333333", "picture": "crest.png"},
               "children": [{"name": "num", "kind": "text", "x": 50, "y": 64, "width": 46, "height": 32, "text": "12",
                             "format": {"size": 20, "align": "right"}}]},
  "gauge": {"kind": "movieclip", "bounds": [0, 0, 400, 36], "look": {"color": "#33AA44"},
            "children": [{"name": "num", "kind": "text", "x": 0, "y": 2, "width": 400, "height": 32,
                          "text": "2400/2400", "format": {"size": 20, "align": "center"}}]}
)json";

// The table is built on the first call and kept, so the references handed out stay good and the
// number of cases can be asked while the tests are being registered. A test knows its case by its
// index here, so a new row is picked up without further change.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"a clean page: texts apart, a captioned button, a movie's title over one text",
       "[" + text("hp", 20, 20, "HP 120") + "," + text("atk", 20, 80, "攻撃 30") +
           R"(, {"name": "ok", "symbol": "okButton", "x": 260, "y": 20}, {"name": "lv", "symbol": "levelUp", "x": 0, "y": 400}])",
       {},
       [](DisplayObjectContainer& p) { listenForTaps(p, "ok"); }},
      {"two texts on each other", "[" + text("hp", 20, 20, "HP 120") + "," + text("news", 30, 30, "お知らせ") + "]",
       {"texts overlap: \"HP 120\" (stage.page.hp) [", "and \"お知らせ\" (stage.page.news) ["}},
      {"a caption lies under a text", "[" + std::string(R"({"name": "ok", "symbol": "okButton", "x": 20, "y": 20},)") +
                                          text("hp", 20, 25, "HP 120") + "]",
       {"texts overlap: \"OK\" (stage.page.ok)"}},
      {"an opaque dialog box drawn between two texts hides the lower one",
       "[" + text("hp", 20, 20, "HP 120") + R"(, {"name": "dialog", "symbol": "box", "x": 0, "y": 0}, )" +
           text("ask", 30, 30, "使いますか？") + "]",
       {}},
      {"a see-through dialog box does not", "[" + text("hp", 20, 20, "HP 120") +
                                                R"(, {"name": "dialog", "symbol": "glass", "x": 0, "y": 0}, )" +
                                                text("ask", 30, 30, "使いますか？") + "]",
       {"texts overlap: \"HP 120\""}},
      {"a text runs past the right edge", "[" + text("name", 560, 20, "名前のカード") + "]",
       {"a text runs past the screen: \"名前のカード\" (stage.page.name)"}},
      {"a text longer than its field", "[" + text("name", 20, 20, "とても長い名前のカードです", 160) + "]",
       {"a text does not fit its field: \"とても長い名前のカードです\" (stage.page.name) field [20,20 160x40]"}},
      {"a one-line input field holds more than it shows",
       R"([{"name": "field", "kind": "text", "input": true, "x": 20, "y": 20, "width": 160, "height": 40, )"
       R"("text": "A1_P1,A1_P2,A1_P3,A1_P4,A1_P5", "format": {"size": 20}}])",
       {}},
      {"another layer's tab over part of a number", "[" + text("hp", 20, 20, "HP 120/120") + "]",
       {"a text lies partly under other art: \"HP 120/120\" (stage.page.hp)", "under stage.layer.tab [0,0 60x50]"},
       [](DisplayObjectContainer& p) {
         // The text's ink starts at x 22, two pixels into its field, and the tab ends at x 60. The
         // tab covers the beginning of the number and leaves the rest, so the text is not hidden
         // but cut into.
         auto layer = std::make_shared<platform::Sprite>();
         layer->setName("layer");
         auto tab = std::make_shared<platform::Sprite>();
         tab->setName("tab");
         tab->graphics().beginFill(0x5A4632);
         tab->graphics().drawRect(0, 0, 60, 50);
         layer->addChild(tab);
         p.parent()->addChild(layer);
       }},
      {"a dialog's plate over part of a text, the dialog's box elsewhere", "[" + text("hp", 20, 20, "HP 120/120") + "]",
       {},
       [](DisplayObjectContainer& p) {
         auto dialog = std::make_shared<platform::Sprite>();
         // The second part covers the text just as the tab of the case above does. What differs is
         // its neighbour in the same container: 400 x 400 is about 26% of the screen, against the
         // 10% from which kOverlayShare speaks of a dialog.
         for (const platform::Rect r : {platform::Rect{100, 300, 400, 400}, platform::Rect{0, 0, 60, 50}}) {
           auto part = std::make_shared<platform::Sprite>();
           part->graphics().beginFill(0x1A1A33);
           part->graphics().drawRect(r.x, r.y, r.width, r.height);
           dialog->addChild(part);
         }
         p.parent()->addChild(dialog);
       }},
      {"a symbol's own art over part of its text", "[" + text("hp", 20, 20, "HP 120/120") +
                                                       R"(, {"name": "tab", "symbol": "okButton", "x": 0, "y": 0}])",
       {}},
      {"a text wholly off the screen is not seen", "[" + text("name", 700, 20, "ようこそ") + "]", {}},
      {"a hidden text is not seen", "[" + text("hp", 20, 20, "HP 120") + "," + text("news", 30, 30, "お知らせ") + "]",
       {},
       [](DisplayObjectContainer& p) { p.child("news")->setVisible(false); }},
      {"a text a mask cuts away is not seen", "[" + text("hp", 20, 20, "HP 120") + "," + text("news", 30, 30, "お知らせ") +
                                                  R"(, {"name": "window", "kind": "sprite", "x": 0, "y": 200}])",
       {},
       [](DisplayObjectContainer& p) {
         auto window = std::dynamic_pointer_cast<platform::Sprite>(p.child("window"));
         // The fill gives the window its area; its colour does not matter, since a mask is not
         // recorded as art.
         window->graphics().beginFill(0);
         window->graphics().drawRect(0, 0, 100, 100);
         // The window spans y 200 to 300 and the text's field ends at y 70, so nothing is left of
         // the text's box and no entry is made for it. Without the mask this is the case of two
         // texts on each other.
         p.child("news")->setMask(window);
       }},
      {"a list's row scrolled almost out of its view leaves a sliver of its button",
       R"([{"name": "row", "symbol": "okButton", "x": 20, "y": 170}, {"name": "view", "kind": "sprite", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         // The row spans y 170 to 220 and the view ends at 180, so 10 px of the button show, less
         // than kFinger. Its caption's ink would begin at 185 and is cut away, which leaves a
         // button without caption or picture that must still pass as a sliver.
         listenForTaps(p, "row");
         auto view = std::dynamic_pointer_cast<platform::Sprite>(p.child("view"));
         view->graphics().beginFill(0);
         view->graphics().drawRect(0, 0, 640, 180);
         p.child("row")->setMask(view);
       }},
      {"the item box's tab over the card picture of a list's row",
       R"([{"name": "row", "symbol": "mailRow", "x": 0, "y": 340}])",
       {"a text lies over a picture of another layer: \"道具箱\" (stage.items.tab.label)", "over stage.page.row.card ["},
       addItemTab},
      {"the item box's tab over a row on its way in: it is judged where it comes to rest",
       R"([{"name": "row", "symbol": "mailRow", "x": 0, "y": 340}])",
       {},
       [](DisplayObjectContainer& p) {
         // The tab covers x 0 to 40 and y 350 to 470, and the card's picture begins at (0, 350).
         // Without the tween below this is the faulty case before it.
         addItemTab(p);
         // The tween is on the row, not on the picture: the walk has to climb from the card to
         // find it. Its goal, x 44, is clear of the tab's 40 px, but nothing here advances the
         // tween before the check.
         platform::addTween(*p.child("row"), platform::TweenVars().to("x", 44).time(1));
       }},
      {"a button of art alone sliding in still shows its picture",
       R"([{"name": "ok", "symbol": "artButton", "x": 300, "y": 20}])",
       {},
       [](DisplayObjectContainer& p) {
         listenForTaps(p, "ok");
         // With the caption hidden, the art is all that can show what the button is for.
         std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("ok"))->child("caption")->setVisible(false);
         // The tween marks the art as moving. That flag excuses it from being judged against other
         // layers, but it must not make the button count as bare.
         platform::addTween(*p.child("ok"), platform::TweenVars().to("x", 320).time(1));
       }},
      {"the tab with the list's rows clear of it", R"([{"name": "row", "symbol": "mailRow", "x": 44, "y": 340}])",
       {},
       addItemTab},
      {"texts on art of their own: a button's caption, a row's text on its picture",
       R"([{"name": "ok", "symbol": "artButton", "x": 300, "y": 20}, {"name": "row", "symbol": "mailRow", "x": 0, "y": 340}])",
       {},
       [](DisplayObjectContainer& p) {
         listenForTaps(p, "ok");
         auto row = std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("row"));
         // This text is added by code and stands on the picture the row's design holds. The two
         // meet in the row, which is 120 high and spans no page, so they are parts of one thing
         // and not two layers.
         row->addChild(label("name", 0, 40, 100, 40, "兵士"));
       }},
      {"a layer's text over the picture its own container holds", "[]",
       {},
       [](DisplayObjectContainer& p) {
         auto layer = addLayer(p, "banner");
         // Picture and title meet in the banner layer, not in the stage. The layer has no symbol
         // and its content is 200 x 100, too small to span the page, so the title is not apart
         // from the art under it.
         layer->addChild(picture("art", 100, 100, 200, 100));
         layer->addChild(label("title", 100, 130, 200, 40, "イベント"));
       }},
      {"a layer's text over a backdrop as big as a dialog", "[]",
       {},
       [](DisplayObjectContainer& p) {
         // The picture fills the screen, far beyond kOverlayShare. A text of another layer has to
         // stand on such a backdrop somewhere, so this is no fault, unlike the tab over a card of
         // 100 x 100.
         p.addChild(picture("scenery", 0, 0, 640, 960));
         addItemTab(p);
       }},
      {"the tab over the edge of a neighbour card standing mostly off the screen", "[]",
       {},
       [](DisplayObjectContainer& p) {
         // The card ends at x 42, so what shows is 42 x 620, about 4% of the screen, while the
         // whole of it is 500 x 620, about half. The case passes if the picture is judged by its
         // full area and not by the strip in view.
         p.addChild(picture("neighbour", -458, 210, 500, 620));
         addItemTab(p);
       }},
      {"a dialog's box between a row's picture and the dialog's text",
       R"([{"name": "row", "symbol": "mailRow", "x": 0, "y": 340}])",
       {},
       [](DisplayObjectContainer& p) {
         auto dialog = addLayer(p, "dialog");
         dialog->graphics().beginFill(0x1A1A33);
         // The box spans y 200 to 600 and the row's card y 350 to 450, so this one opaque fill
         // hides the whole picture. The layer's own graphics are drawn before its children, which
         // puts the box under the question and over the card.
         dialog->graphics().drawRect(0, 200, 640, 400);
         dialog->addChild(label("ask", 0, 360, 200, 40, "受け取りますか？"));
       }},
      {"a container symbol's caption: its own name", R"([{"name": "footer", "symbol": "Footer", "x": 0, "y": 860}])",
       {"a container symbol shows its caption: \"Footer\" of symbol Footer (stage.page.footer)", "the symbol's own name"}},
      {"a container symbol's caption: a group of shown children", R"([{"name": "nav", "symbol": "group", "x": 0, "y": 600}])",
       {"a container symbol shows its caption: \"まとめ\" of symbol group (stage.page.nav)", "over 2 shown children"}},
      {"a placeholder page", R"([{"name": "shop", "symbol": "shopPage", "x": 0, "y": 0}])",
       {"a placeholder page is shown: \"myShop (shop, 0)\" (stage.page.shop)"}},
      {"a button with nothing on it", R"([{"name": "bare", "symbol": "bareButton", "x": 20, "y": 20}])",
       {"a button shows neither a caption nor a picture: stage.page.bare ["},
       [](DisplayObjectContainer& p) { listenForTaps(p, "bare"); }},
      {"a see-through hit area over a text is a captioned button",
       "[" + text("label", 20, 20, "次へ", 120) + R"(, {"name": "hit", "symbol": "bareButton", "x": 20, "y": 15}])",
       {},
       [](DisplayObjectContainer& p) {
         // At alpha 0 the block is not drawn, yet the walk still records the button. Its box, 120
         // x 50 at (20, 15), holds the label's field, 120 x 40 at (20, 20), and that text has to
         // serve as its caption.
         p.child("hit")->setAlpha(0);
         listenForTaps(p, "hit");
       }},
      {"a button with a picture", R"([{"name": "bare", "symbol": "bareButton", "x": 20, "y": 20}])",
       {},
       [](DisplayObjectContainer& p) {
         auto bare = std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("bare"));
         // The bitmap is as large as the button, 120 x 50. It is the one thing that sets this case
         // apart from the bare button, which is a fault.
         bare->addChild(std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(120, 50)));
         listenForTaps(p, "bare");
       }},
      {"a button runs past the bottom edge", R"([{"name": "ok", "symbol": "okButton", "x": 20, "y": 925}])",
       {"a button runs past the screen: stage.page.ok [20,925 120x50]"},
       [](DisplayObjectContainer& p) { listenForTaps(p, "ok"); }},
      {"a drawer's tab standing partly off the screen, its label on it",
       R"([{"name": "sns", "symbol": "drawer", "x": 582, "y": 100}])",
       {},
       [](DisplayObjectContainer& p) { listenForTaps(p, "sns"); }},
      {"the cells of a trace grid", "[]",
       {},
       [](DisplayObjectContainer& p) {
         for (int i = 0; i < 9; ++i) {
           auto cell = std::make_shared<platform::Sprite>();
           // Alpha 0 leaves the cells without fill, caption or picture. They are buttons by their
           // press listener all the same, and nine of them in a grid must not be reported as bare.
           cell->graphics().beginFill(0xFFFFFF, 0);
           cell->graphics().drawRect(0, 0, 100, 100);
           // Three to a row, 100 px apart: cell 5 has column 2 and row 1 and stands at (300, 400).
           cell->setPosition(100 + 100 * (i % 3), 300 + 100 * (i / 3));
           taps.push_back(cell->addEventListener(platform::PointerEvent::MOUSE_DOWN, [](platform::Event&) {}));
           p.addChild(cell);
         }
       }},
      {"a surface that follows the pointer is no button", R"([{"name": "bare", "symbol": "bareButton", "x": 20, "y": 20}])",
       {},
       [](DisplayObjectContainer& p) {
         // Both listeners are on the same object on purpose. The click alone would make it a
         // button with nothing on it, a fault in the case above; following the pointer's moves
         // takes precedence.
         taps.push_back(p.child("bare")->addEventListener(platform::PointerEvent::MOUSE_MOVE, [](platform::Event&) {}));
         listenForTaps(p, "bare");
       }},
      {"markers drawn as black blocks over the enemy they mark",
       R"([{"name": "battle", "symbol": "battlePage", "x": 0, "y": 0}])",
       {"an opaque block of one colour lies over a picture of another layer: stage.page.battle.markers.m0 [230,350 90x90]",
        "over stage.page.battle.enemies.enemy0 [200,300 200x200]"},
       [](DisplayObjectContainer& p) {
         // The block spans x 230 to 320 and y 350 to 440. It lies over the left strip of the
         // enemy's ink, which reaches to about x 267, so it hides part of the creature and not
         // just clear pixels.
         markersOver(*std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("battle")),
                     block("m0", 230, 350, 90, 90, 0x000000));
       }},
      {"a see-through hit area and a target's thin ring over the enemy",
       R"([{"name": "battle", "symbol": "battlePage", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         auto battle = std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("battle"));
         // The zone covers the enemy's whole box but draws nothing. What is drawn is its children,
         // four bars 4 px thick, each of 480 px², so the creature stays in view inside the ring.
         auto zone = block("m0", 200, 300, 200, 200, 0x000000, 0);
         for (const platform::Rect r : {platform::Rect{40, 40, 120, 4}, platform::Rect{40, 156, 120, 4},
                                        platform::Rect{40, 40, 4, 120}, platform::Rect{156, 40, 4, 120}})
           zone->addChild(block("ring", r.x, r.y, r.width, r.height, 0xFF8800));
         markersOver(*battle, zone);
       }},
      {"a block over the transparent part of the enemy's picture",
       R"([{"name": "battle", "symbol": "battlePage", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         // The block lies inside the picture's box, from (300, 300) to (390, 390), but right of
         // the strip that ends near x 267 and above the one that begins near y 433. A test by
         // boxes alone would report it.
         markersOver(*std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("battle")),
                     block("m0", 300, 300, 90, 90, 0x000000));
       }},
      {"a block where a tilted plane's picture would lie flat, clear of where it is drawn",
       R"([{"name": "battle", "symbol": "battlePage", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         auto battle = std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("battle"));
         // Turned by 65 degrees, heights shrink to about 0.42 before depth is counted: y 300 to
         // 500 becomes roughly 127 to 211, well above the block at 350. The block is the one that
         // is a fault over the upright enemy, so the case fails if the turn is not followed.
         battle->child("enemies")->setRotationX(65);
         markersOver(*battle, block("m0", 230, 350, 90, 90, 0x000000));
       }},
      {"a card's frame around its picture over an enemy behind it",
       R"([{"name": "battle", "symbol": "battlePage", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         auto battle = std::dynamic_pointer_cast<DisplayObjectContainer>(p.child("battle"));
         auto frame = block("card", 220, 440, 120, 120, 0x222222);
         frame->addChild(creature("img", 10, 10, 100, 100));
         markersOver(*battle, frame);
       }},
      {"a card's own name plate over its picture", R"([{"name": "card", "symbol": "namedCard", "x": 100, "y": 100}])",
       {},
       [](DisplayObjectContainer& p) {
         // The path leads through the page's child "card" to the sprite of the same name inside
         // it. The plate comes after that sprite in the design and covers the lower 40 of the
         // picture's 140 px, but both meet in the card, which is no page.
         std::dynamic_pointer_cast<DisplayObjectContainer>(p.findChild("card.card"))
             ->addChild(creature("img", 0, 0, 100, 140));
       }},
      {"a marker whose look carries a picture over the enemy it marks",
       R"([{"name": "battle", "symbol": "crestedBattle", "x": 0, "y": 0}])",
       {},
       [](DisplayObjectContainer& p) {
         // The marker stands where the faulty black block does and has a black fill too, but its
         // look stretches the two-coloured crest over the whole 90 x 90. The enemy is added by
         // code, so the two still belong to different layers, and it is the picture that clears
         // the marker.
         std::dynamic_pointer_cast<DisplayObjectContainer>(p.findChild("battle.enemies"))
             ->addChild(creature("enemy0", 200, 300, 200, 200));
       }},
      {"a page's dialog with its OK under the bottom bar", "[]",
       {"a button's centre lies under an object of another layer that takes the press: stage.page.dialog.ok "
        "[140,840 160x60] under stage.menus.under [0,850 640x110]"},
       [](DisplayObjectContainer& p) {
         addPageDialog(p, 600);
         addBottomBar(p);
       }},
      {"a page's dialog clear of the bar", "[]",
       {},
       [](DisplayObjectContainer& p) {
         addPageDialog(p, 320);
         addBottomBar(p);
       }},
      {"a see-through hit area of another layer over a page's button", "[]",
       {"a button's centre lies under an object of another layer that takes the press: stage.page.next"},
       [](DisplayObjectContainer& p) {
         // The button's centre is at (320, 430).
         p.addChild(tapButton("next", 200, 400, 240, 60, "次へ"));
         // The zone spans (260, 380) to (380, 500) and so holds that centre. It draws nothing and
         // has no listener, yet it has to count as taking the press, because it lies in a layer
         // above the page.
         addLayer(p, "markers")->addChild(block("zone", 260, 380, 120, 120, 0x000000, 0));
       }},
      {"a full-screen cover holds the page's buttons under a dialog", "[]",
       {},
       [](DisplayObjectContainer& p) {
         p.addChild(tapButton("next", 200, 800, 240, 60, "次へ"));
         // The button is drawn first, then the cover, then the dialog, and the cover takes the
         // presses of all that lies under it. That is how a dialog holds its page, so the button
         // at y 800 is no fault even though its centre is covered.
         auto cover = block("cover", 0, 0, 640, 960, 0x000000, 0.5);
         p.addChild(cover);
         addPageDialog(p, 320);
       }},
      {"a see-through loot list over the page's tap area",
       "[" + text("advance", 220, 420, "タップで前進") + R"(, {"name": "loot", "symbol": "lootList", "x": 0, "y": 0}])",
       {"a see-through dialog: stage.page.summary [0,0 640x960] at alpha 0.7 holds \"獲得アイテム\"",
        "and shows \"タップで前進\" (stage.page.advance)"},
       showsAsTheCodes},
      {"an opaque loot list over the page's tap area",
       "[" + text("advance", 220, 420, "タップで前進") + R"(, {"name": "loot", "symbol": "lootListOpaque", "x": 0, "y": 0}])",
       {},
       showsAsTheCodes},
      {"a number alone", "[" + text("exp", 220, 420, "39", 100) + "]",
       {"a number without a caption: \"39\" (stage.page.exp)"}},
      {"a count beside a skill with no word near it", "[" + text("skill", 20, 420, "1/10", 100) + "]",
       {"a number without a caption: \"1/10\" (stage.page.skill)"}},
      {"a count on the picture its cell's look carries", R"([{"name": "cell", "symbol": "itemCell", "x": 100, "y": 300}])",
       {}},
      {"a number under a row's title: a title is no caption",
       "[" + text("title", 20, 300, "基礎訓練(消費:ST1)", 400) + "," + text("items", 20, 336, "3", 100) + "]",
       {"a number without a caption: \"3\" (stage.page.items)"}},
      {"a number far below a banner's title",
       "[" + text("title", 220, 200, "MISSION CLEAR") + "," + text("exp", 220, 300, "75", 100) + "]",
       {"a number without a caption: \"75\" (stage.page.exp)"}},
      {"numbers read with their captions: a row's name, a mark above, a badge, a gauge, an enemy hit",
       "[" + text("name", 40, 300, "セレタ", 100) + "," + text("amount", 500, 300, "142", 100) + "," +
           text("star", 300, 40, "★", 40) + "," + text("chapter", 300, 80, "1", 40) + "," +
           R"({"name": "badge", "symbol": "badge", "x": 170, "y": 850}, {"name": "hp", "symbol": "gauge", "x": 120, "y": 800}])",
       {},
       [](DisplayObjectContainer& p) {
         // The enemy must be added before the number, as a picture counts as a number's art only
         // when it was drawn earlier.
         p.addChild(creature("enemy", 200, 400, 200, 200));
         // The label's centre is at (250, 540), inside the enemy's box from (200, 400) to (400,
         // 600). The picture has two colours and an area of 40000 px², below 10% of a 640 x 960
         // screen (61440), so it says what the 52 is about.
         p.addChild(label("damage", 200, 520, 100, 40, "52"));
       }},
  };
  return table;
}

// Runs one test for each row of the table. The parameter is the row's index and not the row, so
// the failure messages print the case's name themselves.
class LayoutCheckTest : public testsupport::StageFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  // Built on the fixture's loop, so it comes into being after the base class and goes before it.
  // The cases that start a tween need it.
  platform::TweenEngine tweens{loop};
  // `taps` is shared by all the cases, so it is emptied after each one; otherwise the listeners of
  // one case would be held on into the next.
  void TearDown() override { taps.clear(); }
};

// A crest of two colours in the art folder, for the looks that carry a
// picture.
void loadArt(platform::Library& library) {
  // The folder lives until the end of this function, so the library has to take in the picture
  // here; nothing may count on the file later.
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "art");
  // The crest is opaque, and its 2 px border differs in colour from its 6 x 6 centre. The walk
  // therefore sees art and not a block of one colour.
  platform::BitmapData crest(10, 10, false, 0xFF2244AA);
  crest.fillRect({2, 2, 6, 6}, 0xFFE0C040);
  platform::PngWriter::writeFile(crest, (dir.path() / "art" / "crest.png").string());
  library.loadDirectory(dir.path());
}

TEST_P(LayoutCheckTest, SaysWhatIsWrong) {
  const Case& c = cases()[GetParam()];
  loadArt(library);
  // The closing braces end the page, the list of symbols and the manifest, in that order. The page
  // is given the bounds of the whole screen, which makes it a layer of its own for the rule about
  // layers.
  library.loadText("layout.json", R"({"symbols": {)" + kSymbols + R"(, "page": {"kind": "movieclip", "bounds": [0, 0, 640, 960], "children": )" +
                                      c.children + "}}}");
  auto page = library.createAs<DisplayObjectContainer>("page");
  // The expected messages name objects by path, such as stage.page.hp, so the page must carry this
  // name.
  page->setName("page");
  stage->addChild(page);
  // Has to follow addChild: many changes hang a layer on the page's parent, which is null until
  // then.
  if (c.change) c.change(*page);

  const auto faults = testsupport::LayoutCheck::faults(*stage);
  // The messages are joined so that each expected part can be looked for in one string, and so
  // that a failure prints all that was found.
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  // An empty list demands a stage without faults. Returning here keeps the count of one, below,
  // for the cases that expect a fault.
  if (c.faults.empty()) {
    EXPECT_TRUE(faults.empty()) << c.name << ":\n" << all;
    return;
  }
  for (const auto& expected : c.faults) EXPECT_NE(all.find(expected), std::string::npos) << c.name << ": expected " << expected << " in\n" << all;
  // Each fault once: the rules do not say one thing twice.
  EXPECT_EQ(faults.size(), 1u) << c.name << ":\n" << all;
}

// The range runs from 0 up to, but not including, the number of rows. Asking through cases() makes
// sure the table is filled by the time its size is read.
INSTANTIATE_TEST_SUITE_P(Stages, LayoutCheckTest, ::testing::Range<size_t>(0, cases().size()));

// The assertion names the page, lists the faults and leaves a picture of
// the stage where a person finds it.
class LayoutCapture : public testsupport::StageFixture {};

TEST_F(LayoutCapture, NamesThePageAndKeepsAPicture) {
  loadArt(library);
  // The two texts are the pair from the overlap case, chosen because they give exactly one fault,
  // the number the message is tested for below.
  library.loadText("layout.json", R"({"symbols": {)" + kSymbols + R"(, "page": {"kind": "movieclip", "children": [)" +
                                      text("hp", 20, 20, "HP 120") + "," + text("news", 30, 30, "お知らせ") + "]}}}");
  auto page = library.createAs<DisplayObjectContainer>("page");
  page->setName("page");
  stage->addChild(page);

  const auto picture = testsupport::LayoutCheck::captureDir() / "layout_check_sample.png";
  // A picture left by an earlier run would let the test for the file pass without a new capture,
  // so it is removed before the check.
  std::filesystem::remove(picture);
  const auto result = testsupport::LayoutCheck::holds(*stage, "layout check sample");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("the layout of layout check sample has 1 fault(s)"), std::string::npos)
      << result.message();
  // The message must name the picture's file, so that a person who reads the failure can find it.
  // The blanks of the page's name have become underscores in it.
  EXPECT_NE(std::string(result.message()).find(picture.filename().string()), std::string::npos) << result.message();
  // The capture's name is made safe for a file name.
  EXPECT_TRUE(std::filesystem::exists(picture));

  // The other text's field ends at y 60, so at y 100 the two are clear of each other. The same
  // page under the same name must then hold, which shows that the failure came from the overlap
  // alone.
  page->child("news")->setY(100);
  EXPECT_TRUE(testsupport::LayoutCheck::holds(*stage, "layout check sample"));
}

}  // namespace
