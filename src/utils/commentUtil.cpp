/*
 * Shows one modal dialog at a time on a target clip, built from library symbols: a cover, a box,
 * and possibly a tap layer or a picture. Opening closes the previous dialog, settles size and
 * mode, creates the shared Dialog state and then lets build place and wire the parts. Taps come
 * back through weak references to the Dialog, which runs the caller's actions and takes everything
 * down in close(). The options record is shared with the caller, and some of its fields are
 * written here.
 */
#include "utils/commentUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "utils/GameShell.h"
#include "utils/convertBmp.h"
#include "utils/countText.h"
#include "utils/mouseOverOut.h"
#include "utils/soundUtil.h"

namespace qwd {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Error;
using platform::Event;
using platform::MovieClip;
using platform::PointerEvent;
using platform::TextField;

namespace {

constexpr double kLayoutWidth = 640;
constexpr double kLayoutHeight = 960;
// The band the shell's menu bars leave free: below the top bar, above the
// bottom bar. A box placed past it is moved back into it, so that its
// buttons stay clear of the bars.
constexpr double kFreeTop = 120;
constexpr double kFreeBottom = 850;
// The listener under this type does nothing when called; it exists for the shared pointer it
// captures.
constexpr const char* kKeepAlive = "qwd.dialogKeepAlive";

// Weight bands of the automatic size, heaviest last; above the last band
// the box is "normal" again.
struct WeightBand {
  // The bound is inclusive and the first match wins: weight 24 is little, 25 is normal, 128 is
  // big2, 129 is big, and 161 falls past the table.
  int32_t upTo;
  const char* size;
};
constexpr WeightBand kWeightBands[] = {
    {24, commentUtil::LITTLE},
    {70, commentUtil::NORMAL},
    {128, commentUtil::BIG2},
    {160, commentUtil::BIG},
};
constexpr const char* kHeavierThanAll = commentUtil::NORMAL;

constexpr std::array<const char*, 4> kSizes = {"little", "normal", "big2", "big"};

// Box symbols by mode (rows) and size (columns, in the order of kSizes).
enum class Mode { Plain, OkNo, ThreeButtons, Input };
struct BoxRow {
  Mode mode;
  std::array<const char*, 4> symbols;
};
constexpr BoxRow kBoxes[] = {
    {Mode::Plain, {"commentBoxLittle", "commentBox", "commentBox2Big", "commentBoxBig"}},
    {Mode::OkNo, {"commentBtnBoxLittle", "commentBtnBox", "commentBtnBox2Big", "commentBtnBoxBig"}},
    {Mode::ThreeButtons, {"commentBtn3BoxLittle", "commentBtn3BoxBig", "commentBtn3BoxBig", "commentBtn3BoxBig"}},
    {Mode::Input, {"inputBtnBoxBig", "inputBtnBoxBig", "inputBtnBoxBig", "inputBtnBoxBig"}},
};

// The tests run in order of precedence: without buttons the input and btn_num settings are
// ignored, and input wins over a btn_num of 3. Any other btn_num, or none, gives the two-button
// box.
Mode modeOf(bool withButtons, const DialogOptions& o) {
  if (!withButtons) return Mode::Plain;
  if (o.input) return Mode::Input;
  if (o.btn_num && *o.btn_num == 3) return Mode::ThreeButtons;
  return Mode::OkNo;
}

// The first `n` code points of UTF-8 `text`.
std::string firstChars(const std::string& text, size_t n) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never splits
  // one. For the bytes 61 C3 A9 62 and n = 2, the loop stops at index 3 and returns the first
  // three bytes. A text shorter than n comes back whole.
  size_t i = 0;
  for (size_t seen = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == n) break;
  }
  return text.substr(0, i);
}

// Counts by the same lead-byte rule as firstChars, so the reveal's tick count matches the prefixes
// it shows.
size_t charCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::shared_ptr<DisplayObject> create(std::string_view symbol) { return platform::Library::instance().create(symbol); }

void detach(const std::weak_ptr<DisplayObject>& o) {
  if (auto p = o.lock()) p->removeFromParent();
}

}  // namespace

// An open dialog. It lives as long as its box: the box holds it through a
// listener that close() removes. Controls reach it weakly.
struct commentUtil::Dialog : std::enable_shared_from_this<commentUtil::Dialog> {
  // May be null; page changes and the hold on the shell are then skipped.
  GameShell* game = nullptr;
  std::shared_ptr<soundUtil> sound;
  // Dropped by close(), so a handler that needs the options afterwards takes its own share first.
  std::shared_ptr<DialogOptions> options;
  bool withButtons = false;
  std::weak_ptr<DisplayObjectContainer> box;
  // `block` is the picture group, or the bare picture of an input dialog. These are weak because
  // the display list owns the objects.
  std::weak_ptr<DisplayObject> cover, tapLayer, block;
  std::weak_ptr<TextField> inputField;
  std::vector<platform::Subscription> handlers;
  // The box's hold on the dialog while it is shown.
  platform::Subscription keepAlive;
  // The shell's parts stepped back under the cover while it is shown.
  std::shared_ptr<void> shellHold;
  std::unique_ptr<platform::Timer> reveal;
  bool closed = false;

  // The subscription is kept in `handlers`, so that close() can drop all the controls' listeners
  // in one step.
  void bind(const std::shared_ptr<DisplayObject>& control, const char* type, platform::EventListener fn, bool once) {
    handlers.push_back(once ? control->once(type, std::move(fn)) : control->addEventListener(type, std::move(fn)));
  }

  // A button: hover frames, presses on itself only, and `onTap` once.
  void bindButton(const std::shared_ptr<DisplayObject>& button, platform::EventListener onTap) {
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) c->setMouseChildren(false);
    button->setButtonMode(true);
    bind(button, PointerEvent::ROLL_OVER, [](Event& e) { mouseOverOut().MouseOver(e); }, false);
    bind(button, PointerEvent::ROLL_OUT, [](Event& e) { mouseOverOut().MouseOut(e); }, false);
    bind(button, PointerEvent::CLICK, std::move(onTap), true);
  }

  void startReveal(const std::shared_ptr<TextField>& field, const std::string& text) {
    // One tick more than there are characters, because the first tick shows the empty prefix. With
    // ticks counted from 1, a three-character text takes four ticks, showing 0, 1, 2 and 3
    // characters.
    reveal = std::make_unique<platform::Timer>(REVEAL_PERIOD_MS, static_cast<int>(charCount(text) + 1));
    std::weak_ptr<TextField> weakField = field;
    reveal->onTick([weakField, text](int count) {
      if (auto f = weakField.lock()) f->setHtmlText(firstChars(text, static_cast<size_t>(count - 1)));
    });
    reveal->start();
  }

  // Can be called repeatedly; the flag is set before the teardown, so a call arriving during it
  // returns at once. It also cleans up a half-built dialog, since parts not yet placed are expired
  // weak pointers.
  void close() {
    if (closed) return;
    closed = true;
    // Dropping keepAlive may release the last other owner, so this share keeps the dialog alive to
    // the end of the method.
    auto self = shared_from_this();
    reveal.reset();
    handlers.clear();
    keepAlive.reset();
    if (auto b = box.lock()) b->removeFromParent();
    detach(block);
    detach(tapLayer);
    detach(cover);
    // The shell's parts are released after the cover above them has gone.
    shellHold.reset();
    options.reset();
  }

  static std::vector<DialogArg> argsOf(const DialogOptions& o) { return o.actionParams.value_or(std::vector<DialogArg>{}); }

  // Closes first and then changes the page and runs the action, so the action may open a new
  // dialog without this one closing it. The contrast is no(), which closes last.
  void ok() {
    auto self = shared_from_this();
    if (closed) return;
    sound->setSound();
    // close() resets the member, and everything below still reads the record.
    auto o = options;
    std::string typed;
    // Read before closing, because removing the box may free the field.
    if (auto f = inputField.lock()) typed = f->text();
    close();
    if (o->change && game) game->autoPageChange(o->num, o->outSide, o->switcher);
    if (!o->action) return;
    // The typed text takes the first parameter's place: {"a", 7} with "Bob" typed becomes {"Bob",
    // 7}, and an empty list gains it as its sole entry. Without a parameter list the action
    // receives an empty one. The change is made in the caller's record.
    if (o->input && o->actionParams) {
      if (o->actionParams->empty()) o->actionParams->push_back(platform::Value(typed));
      else (*o->actionParams)[0] = platform::Value(typed);
    }
    // A local copy keeps the callable alive even if the action replaces the one in the shared
    // record.
    auto action = o->action;
    action(argsOf(*o));
  }

  // The page change and the refusal action run while the dialog is still shown. If the action
  // closes it, or opens another through the same commentUtil, the final close() finds the flag set
  // and does nothing; the new dialog has its own state. Typed text is not passed on here.
  void no() {
    auto self = shared_from_this();
    if (closed) return;
    auto o = options;
    if (o->nchange && game) game->autoPageChange(o->num, o->outSide, o->switcher);
    if (o->no_action) {
      auto noAction = o->no_action;
      noAction(argsOf(*o));
    }
    sound->setSound();
    close();
  }

  // Leaves the dialog open; closing is up to the chosen function. commentWindow has checked that
  // three functions exist, and an empty one is skipped.
  void menu(size_t index, Event& e) {
    auto self = shared_from_this();
    if (closed) return;
    sound->setSound();
    // Copied, because the function may close the dialog and so drop its options.
    auto f = options->func.at(index);
    if (f) f(e);
  }
};

commentUtil::commentUtil(std::shared_ptr<DisplayObjectContainer> target, GameShell* game)
    : target_(std::move(target)), game_(game), sound_(std::make_shared<soundUtil>()) {
  if (!target_) throw Error("commentUtil: no clip to draw on");
}

// Does not close an open dialog: its box owns the state, which has its own shares of the sound and
// the options. The GameShell pointer is not owned, so the shell must outlive the dialog.
commentUtil::~commentUtil() = default;

bool commentUtil::isOpen() const {
  // A running handler can keep a closed dialog alive for a moment, so a successful lock alone does
  // not mean open.
  auto d = open_.lock();
  return d && !d->closed;
}

std::shared_ptr<DisplayObjectContainer> commentUtil::box() const {
  auto d = open_.lock();
  return d && !d->closed ? d->box.lock() : nullptr;
}

std::string commentUtil::sizeForWeight(int32_t weight) {
  for (const auto& band : kWeightBands)
    if (weight <= band.upTo) return band.size;
  return kHeavierThanAll;
}

// Finds the column by size and the row by mode. Two or three buttons with size "normal" use column
// 1, giving commentBtnBox or commentBtn3BoxBig. An unknown size throws.
std::string commentUtil::boxSymbol(bool withButtons, const DialogOptions& options, const std::string& size) {
  size_t column = kSizes.size();
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (size == kSizes[i]) column = i;
  if (column == kSizes.size()) throw Error("commentUtil: unknown dialog size \"" + size + "\"");
  Mode mode = modeOf(withButtons, options);
  for (const auto& row : kBoxes)
    if (row.mode == mode) return row.symbols[column];
  throw Error("commentUtil: no box for the dialog mode");
}

// The event argument is ignored, and with no dialog open the call has no effect.
void commentUtil::closeCommentWindow(Event*) {
  if (auto d = open_.lock()) d->close();
  open_.reset();
}

void commentUtil::tapWindow(const std::string& text, double height, bool transparentCover,
                            std::function<void()> tap) {
  auto options = std::make_shared<DialogOptions>();
  // Keeps ok() from changing the page, so a tap just closes the window and then calls `tap`.
  options->change = false;
  if (transparentCover) options->tcover = platform::Value(true);
  else options->cover = platform::Value(true);
  options->height = height;
  options->size = NORMAL;
  options->action = [tap = std::move(tap)](const std::vector<DialogArg>&) {
    if (tap) tap();
  };
  commentWindow(text, false, options);
}

void commentUtil::commentWindow(const std::string& text, bool withButtons,
                                const std::shared_ptr<DialogOptions>& options) {
  if (!options) throw Error("commentUtil: commentWindow needs an options record");
  auto& o = *options;
  int32_t weight = counter_.xGetCharLength(text);
  // Runs before the size and menu checks, so a call that fails on those has still closed the
  // previous dialog. A null options record throws earlier and leaves it open.
  closeCommentWindow();
  // The automatic size is written into the caller's record, so a record used again keeps it
  // whatever the new text weighs.
  if (!o.size) o.size = sizeForWeight(weight);
  Mode mode = modeOf(withButtons, o);
  // build and menu() index entries 0 to 2 without testing the lengths themselves.
  if (mode == Mode::ThreeButtons && (o.funcMenu.size() < 3 || o.func.size() < 3))
    throw Error("commentUtil: the three-button menu needs three captions and three functions");
  auto box = std::dynamic_pointer_cast<DisplayObjectContainer>(create(boxSymbol(withButtons, o, *o.size)));
  if (!box) throw Error("commentUtil: the box symbol is not a container");
  auto tbox = box->childAs<MovieClip>("tbox");
  auto title = tbox->childAs<TextField>("title");

  auto d = std::make_shared<Dialog>();
  d->game = game_;
  d->sound = sound_;
  d->options = options;
  d->withButtons = withButtons;
  d->box = box;
  std::weak_ptr<Dialog> weak = d;
  // Set before building, as a weak reference; until build attaches the listener to the box, the
  // local `d` is the owner.
  open_ = d;
  try {
    build(d, box, title, text);
  } catch (...) {
    // build records each part right after adding it to the target, so close() can remove whatever
    // was placed before the failure.
    d->close();
    open_.reset();
    throw;
  }
}

// Parts are added from back to front: cover, box, tap layer, picture. The box's height position is
// set last, because an item list and the free band both shift it.
void commentUtil::build(const std::shared_ptr<Dialog>& d, const std::shared_ptr<DisplayObjectContainer>& box,
                        const std::shared_ptr<TextField>& title, const std::string& text) {
  auto& o = *d->options;
  Mode mode = modeOf(d->withButtons, o);
  auto tbox = box->childAs<MovieClip>("tbox");
  std::weak_ptr<Dialog> weak = d;
  // An unset cover counts as on; it takes an explicit false value to leave it out. tcover merely
  // selects the other symbol and is passed on, negated, to the shell.
  bool coverOn = o.cover.isNullish() || o.cover.truthy();
  if (coverOn) {
    auto cover = create(o.tcover.truthy() ? "blockLayer2" : "blockLayer");
    cover->setPosition(0, 0);
    cover->setWidth(kLayoutWidth);
    cover->setHeight(kLayoutHeight);
    target_->addChild(cover);
    d->cover = cover;
    if (game_) d->shellHold = game_->holdUnderDialog(*target_, !o.tcover.truthy());
  }
  target_->addChild(box);
  // From here the box owns the dialog. The dialog refers back to the box weakly, so the two form
  // no cycle.
  d->keepAlive = box->addEventListener(kKeepAlive, [d](Event&) {});

  auto okTap = [weak](Event&) {
    if (auto s = weak.lock()) s->ok();
  };
  auto noTap = [weak](Event&) {
    if (auto s = weak.lock()) s->no();
  };
  switch (mode) {
    case Mode::Input: {
      // The message goes to the box's own title, while the title inside tbox becomes the entry
      // field whose text ok() reads.
      box->childAs<TextField>("title")->setHtmlText(text);
      d->inputField = title;
      title->setType(TextField::Type::Input);
      d->bindButton(box->child("btn0"), okTap);
      d->bindButton(box->child("btn1"), noTap);
      break;
    }
    case Mode::ThreeButtons:
      for (size_t i = 0; i < 3; ++i) {
        auto caption = box->childAs<TextField>("title" + std::to_string(i));
        caption->setText(o.funcMenu[i]);
        caption->setMouseEnabled(false);
        d->bindButton(box->child("btn" + std::to_string(i)), [weak, i](Event& e) {
          if (auto s = weak.lock()) s->menu(i, e);
        });
      }
      break;
    case Mode::OkNo:
      d->bindButton(box->child("btn0"), okTap);
      d->bindButton(box->child("btn1"), noTap);
      break;
    case Mode::Plain: {
      // Added after the box and so above it, which makes a tap on the box count as well as one
      // beside it.
      auto tapLayer = create("blockLayer2");
      target_->addChild(tapLayer);
      d->tapLayer = tapLayer;
      d->bind(tapLayer, PointerEvent::CLICK, okTap, true);
      break;
    }
  }

  title->setHtmlText("");
  if (o.talk.truthy()) {
    tbox->gotoAndStop("left");
    d->startReveal(title, text);
  } else {
    tbox->gotoAndStop("center");
    // The entry field stays empty here, since the message already stands in the box's own title.
    if (mode != Mode::Input) title->setHtmlText(text);
  }

  // Centred, then offset by the options: a box 400 high with an offset of 0 gets 480 - 200 = 280.
  double boxY = kLayoutHeight / 2 - box->height() / 2 + o.height;
  box->setX(kLayoutWidth / 2 - box->width() / 2 + o.width);

  if (o.img && mode == Mode::Input) {
    auto picture = std::make_shared<platform::Bitmap>(o.img, platform::Bitmap::PixelSnapping::Auto, true);
    // x = 220 centres the 200 wide picture on the 640 layout.
    picture->setPosition(220, 20);
    picture->setWidth(200);
    picture->setHeight(300);
    target_->addChild(picture);
    d->block = picture;
  } else if (o.img) {
    auto block = std::make_shared<platform::Sprite>();
    block->addChild(create("itemBack"));
    auto picture = std::make_shared<platform::Bitmap>(o.img, platform::Bitmap::PixelSnapping::Auto, true);
    picture->setPosition(5, 5);
    block->addChild(picture);
    // Centres by the picture's own width, not the group's: a picture 200 wide puts the group at
    // 220.
    block->setPosition(kLayoutWidth / 2 - o.img->width() / 2.0, o.height - 50);
    if (o.item_name) {
      auto plate = std::dynamic_pointer_cast<DisplayObjectContainer>(create("itemNameMc"));
      if (!plate) throw Error("commentUtil: itemNameMc is not a container");
      plate->setPosition(-110, 290);
      plate->childAs<TextField>("title")->setText(*o.item_name);
      block->addChild(plate);
    }
    if (!o.itemList.empty()) {
      auto header = create("guildItemHeader");
      header->setPosition(-110, 370);
      block->addChild(header);
      for (size_t i = 0; i < o.itemList.size(); ++i) {
        const auto& item = o.itemList[i];
        auto row = std::dynamic_pointer_cast<DisplayObjectContainer>(create("changeItemListMc"));
        if (!row) throw Error("commentUtil: changeItemListMc is not a container");
        // Rows start below the header and step by 56: 403, 459, 515.
        row->setPosition(-110, 403 + 56.0 * static_cast<double>(i));
        row->childAs<TextField>("title")->setText(item.name);
        row->childAs<TextField>("needAndHave")->setHtmlText(item.needAndHave);
        if (item.iconBmp) {
          auto icon = std::make_shared<platform::Bitmap>(item.iconBmp, platform::Bitmap::PixelSnapping::Auto, true);
          icon->setWidth(50);
          icon->setHeight(50);
          row->childAs<DisplayObjectContainer>("icon")->addChild(icon);
        }
        block->addChild(row);
      }
      // The box moves down by 60 for each row, making room for the list; two items add 120.
      boxY += 60.0 * static_cast<double>(o.itemList.size());
    }
    if (o.img_num > 1) {
      auto badge = std::dynamic_pointer_cast<DisplayObjectContainer>(create("guildItemNumBigMc"));
      if (!badge) throw Error("commentUtil: guildItemNumBigMc is not a container");
      badge->childAs<TextField>("num")->setText(countText(o.img_num, Rounding::None));
      convertBmp raster;
      auto picture = raster.convertToBmp(badge);
      // The badge is centred on the group as it measures now, after any name plate and rows were
      // added.
      picture->setPosition(block->width() / 2 - picture->width() / 2, block->height() / 2 - picture->height() / 2);
      block->addChild(picture);
    }
    target_->addChild(block);
    d->block = block;
  }
  // Moved back into the free band, the picture above it with it.
  const double intoBand = std::max(kFreeTop - boxY, std::min(0.0, kFreeBottom - box->height() - boxY));
  // A box 500 high at 400 would end at 900, so the shift is -50; one at 60 moves down by 60. When
  // the box is taller than the 730 of the band the top limit wins, so it starts at 120 and runs
  // past the bottom.
  if (auto block = d->block.lock(); block && intoBand != 0) block->setY(block->y() + intoBand);
  box->setY(boxY + intoBand);
}

}  // namespace qwd
