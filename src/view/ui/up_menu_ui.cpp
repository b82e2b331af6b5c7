/*
 * Draws the player's figures into the top bar and runs three interactions on it: the stone refill,
 * the chapter window and the sliding social box. `create` makes the sound player and the stamina
 * timer first, since the handlers and the refill use them, then attaches to the player and draws.
 * The star and the window's close button take turns: each listens for one press, and closing the
 * window arms the star again. Request callbacks and the stamina bar's tween go through `scope_`,
 * while the social box's tween does not and is removed by hand.
 */
#include "view/ui/up_menu_ui.h"

#include <algorithm>
#include <cmath>

#include "models/statics/Config.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "utils/GameShell.h"
#include "utils/countText.h"
#include "utils/socialPost.h"
#include "utils/soundUtil.h"
#include "models/MenuFacade.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Event;
using platform::PointerEvent;
using platform::TextField;

namespace {

constexpr double kChapterBarLength = 400;
constexpr double kChapterPictureWidth = 540;
constexpr double kChapterPictureHeight = 408;

// `path` may be dotted to reach a nested field, as in "expBar.num".
void setText(DisplayObjectContainer& clip, const char* path, const std::string& text) {
  clip.childAs<TextField>(path)->setText(text);
}

constexpr ChildUse kBarChildren[] = {
    {"uname", ChildKind::Text},     {"ulevel", ChildKind::Text},   {"umoney", ChildKind::Text},
    {"ustone", ChildKind::Text},    {"expBar.num", ChildKind::Text}, {"stBar.num", ChildKind::Text},
    {"star.num", ChildKind::Text},  {"expBar.now"},                {"stBar.base"},
    {"stBar.now"},                  {"star"},
};
constexpr ChildUse kChapterChildren[] = {
    {"title", ChildKind::Text},         {"comment", ChildKind::Text},        {"bar.icon.num", ChildKind::Text},
    {"bar.bar.back", ChildKind::Container}, {"bar.bar.kate"},               {"img", ChildKind::Container},
    {"clbtn"},
};
constexpr ChildUse kSocialChildren[] = {{"fbBtn"}, {"twitterBtn"}};
constexpr SymbolUse kUses[] = {
    {"upMenu", kBarChildren}, {"chapterTitleMc", kChapterChildren}, {"diamond"}, {"snsBtn", kSocialChildren}};

}  // namespace

std::span<const SymbolUse> up_menu_ui::symbolUses() { return kUses; }

up_menu_ui::up_menu_ui(std::shared_ptr<DisplayObjectContainer> clip, MenuFacade* facade, GameShell* game)
    : clip_(std::move(clip)), facade_(facade), game_(game) {
  if (!clip_) throw platform::Error("up_menu_ui: no top menu bar clip");
}

std::shared_ptr<up_menu_ui> up_menu_ui::create(std::shared_ptr<DisplayObjectContainer> clip, MenuFacade* facade,
                                               GameShell* game) {
  return create(std::move(clip), facade, game, Config::millisecondsForUpdatingStamina());
}

std::shared_ptr<up_menu_ui> up_menu_ui::create(std::shared_ptr<DisplayObjectContainer> clip, MenuFacade* facade,
                                               GameShell* game, double staminaPeriodMs) {
  // Attaching hands over a shared pointer, which does not exist yet inside the constructor, hence
  // the making in two steps.
  auto menu = std::make_shared<up_menu_ui>(std::move(clip), facade, game);
  menu->sound_ = std::make_shared<soundUtil>();
  menu->st_timer = stTimer::create(menu->clip_, game, facade, staminaPeriodMs);
  if (Me::my) Me::my->attach(menu);
  menu->update();
  menu->buildSocialBox();
  menu->bindStar();
  return menu;
}

up_menu_ui::~up_menu_ui() {
  // Ending the scope first keeps guarded callbacks from running into a half-destroyed menu. The
  // window and the social box hang on the clip and the shell's layer, which can outlive the menu,
  // so they are taken off by hand.
  scope_.end();
  if (window_) window_->removeFromParent();
  if (sns_) {
    platform::removeTweens(*sns_);
    sns_->removeFromParent();
  }
  // `findChild` lets the destructor pass over a clip that has no such bar.
  if (auto now = clip_->findChild("stBar.now")) platform::removeTweens(*now);
}

void up_menu_ui::update() {
  auto& me = Me::my;
  if (!me) return;
  auto& c = *clip_;
  setText(c, "uname", me->nickName);
  setText(c, "ulevel", countText(me->level, Rounding::None));
  setText(c, "umoney", countText(me->money, Rounding::None));
  setText(c, "ustone", countText(me->credits(), Rounding::None));
  setText(c, "expBar.num",
          countText(me->expDiff, Rounding::None) + "/" + countText(me->expDiffNeededForNext, Rounding::None));
  // A need of 0 gives an empty bar instead of a division by zero. A share of 0.25 fills floor(0.25
  // * 300) = 75 px.
  double share = me->expDiffNeededForNext > 0 ? me->expDiff / me->expDiffNeededForNext : 0;
  c.child("expBar.now")->setWidth(std::floor(share * bar_width));
  // Chapter 0 or below still shows as 1.
  setText(c, "star.num", countText(std::max(1, me->getCurrentChapter()), Rounding::None));
}

platform::Promise<void> up_menu_ui::stoneUsed() {
  auto now = clip_->child("stBar.now");
  // The bar's drawn width decides whether stamina is full, not a stamina figure of the player: at
  // 299 px a stone is still spent, at 300 px it is not.
  if (!Me::my || Me::my->credits() == 0 || now->width() >= BAR_WIDTH_MAX) return platform::Promise<void>::resolved();
  // Both outcomes below start the timer again; a new way out must do so too, or the timer stays
  // paused.
  st_timer->stop();
  platform::Deferred<void> done;
  Me::my->fillStaminaMaxByCredit().then(
      scope_.guard([this, done] {
        sound_->setSoundByName("potion_se");
        auto bar = clip_->child("stBar.now");
        // A weak pointer keeps the tween's completion from holding on to the bar it animates.
        std::weak_ptr<platform::DisplayObject> weakBar = bar;
        scope_.tween(*bar, platform::TweenVars().to("width", BAR_WIDTH_MAX).time(1).transition("linear").onComplete(
                               scope_.guard([this, weakBar, done] {
                                 if (auto b = weakBar.lock()) platform::removeTweens(*b);
                                 st_timer->start();
                                 done.resolve();
                               })));
      }),
      scope_.guard([this, done](const platform::Error&) {
        st_timer->start();
        // The rejection waits for the tap on the dialog, so a caller learns of the failure after
        // the player has answered it.
        if (game_) game_->loadingOut(scope_.guard([done] { done.reject(platform::Error("", platform::Value(nullptr))); }));
      }));
  return done.promise();
}

void up_menu_ui::bindStar() {
  auto star = clip_->child("star");
  // `once` ends after a single press, so a second press cannot open another window while the first
  // is loading or open. `bindStar` has to run again to rearm the star.
  starHandler_ = star->once(PointerEvent::MOUSE_DOWN, [this](Event&) { openChapterWindow(); });
}

void up_menu_ui::openChapterWindow() {
  sound_->setSound();
  if (!facade_) return;
  facade_->getCurrentChapterObject().then(
      scope_.guard([this](const ChapterView& chapter) {
        auto window = platform::Library::instance().createAs<DisplayObjectContainer>("chapterTitleMc");
        auto title = window->childAs<TextField>("title");
        title->setText(chapter.name);
        title->setMouseEnabled(false);
        size_t n = chapter.storyEvents.size();
        int played = facade_->getCountOfPlayedEventsIn(chapter.storyEvents);
        auto back = window->childAs<DisplayObjectContainer>("bar.bar.back");
        // A chapter without story events shows no marks and leaves the marker at the start.
        double step = n > 0 ? kChapterBarLength / static_cast<double>(n) : 0;
        // Marks stand between events, with none at either end: 4 events give a step of 100 and
        // marks at 100, 200 and 300. With 1 of the 4 played the marker goes to x = 100, with all 4
        // to 400.
        for (size_t i = 1; i < n; ++i) {
          auto diamond = platform::Library::instance().create("diamond");
          if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(diamond)) bitmap->setSmoothing(true);
          diamond->setPosition(step * static_cast<double>(i), 10);
          back->addChild(diamond);
        }
        window->child("bar.bar.kate")->setX(step * played);
        window->childAs<TextField>("comment")->setText(chapter.outlineText);
        if (chapter.image) {
          auto picture =
              std::make_shared<platform::Bitmap>(chapter.image, platform::Bitmap::PixelSnapping::Auto, true);
          // Setting both sizes stretches the picture to 540 by 408 whatever its own proportions.
          picture->setWidth(kChapterPictureWidth);
          picture->setHeight(kChapterPictureHeight);
          window->childAs<DisplayObjectContainer>("img")->addChild(picture);
        }
        // Chapter numbers count from 0 here, so 2 shows as 3.
        window->childAs<TextField>("bar.icon.num")->setText(countText(chapter.number + 1, Rounding::None));
        windowClose_ = window->child("clbtn")->once(PointerEvent::MOUSE_DOWN, [this](Event&) { closeChapterWindow(); });
        clip_->addChild(window);
        window_ = window;
      }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine("up_menu_ui: the chapter window could not be opened: " + e.message());
        // Arms the star again, since its single press is spent and no window will do it on
        // closing.
        bindStar();
      }));
}

void up_menu_ui::closeChapterWindow() {
  sound_->setSound();
  windowClose_.reset();
  if (window_) window_->removeFromParent();
  window_.reset();
  bindStar();
}

void up_menu_ui::buildSocialBox() {
  if (!game_) return;
  // Made before the button handlers that call it. It is also declared before them in the class, so
  // on destruction they end first and cannot reach a poster that is gone.
  poster_ = std::make_unique<socialPost>(clip_, game_, [] {});
  poster_->setUp();
  sns_ = platform::Library::instance().createAs<DisplayObjectContainer>("snsBtn");
  sns_->setPosition(SNS_CLOSED_X, 0);
  game_->snsLayer().addChild(sns_);
  fbHandler_ = sns_->child("fbBtn")->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { poster_->fbTweet(&e); });
  twitterHandler_ =
      sns_->child("twitterBtn")->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { poster_->tweet(&e); });
  snsHandler_ = sns_->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) {
    sound_->setSound();
    auto box = sns_;
    // A box resting at 582 opens to 400; one pressed in mid-slide, say at 500, heads for 582
    // whichever way it was moving.
    double to = box->x() >= SNS_CLOSED_X ? SNS_OPEN_X : SNS_CLOSED_X;
    std::weak_ptr<platform::DisplayObject> weakBox = box;
    // This tween is outside `scope_`, so its completion captures the box weakly and does not touch
    // the menu.
    platform::addTween(*box, platform::TweenVars().to("x", to).time(0.2).transition("linear").onComplete([weakBox] {
      if (auto b = weakBox.lock()) platform::removeTweens(*b);
    }));
  });
}

}  // namespace qwd
