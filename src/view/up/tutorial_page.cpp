/*
 * Plays the tutorial's scenes one after another and then opens the `my_game` page. openContents
 * builds the clips and calls handOver once; after that each scene's watcher calls handOver again
 * when its animation completes, and in debug mode four of the skip buttons call it too. These
 * paths share count_, which handOver reads as the scene to start and then raises by one.
 * closeContents takes the clips down and clears the watcher.
 */
#include "view/up/tutorial_page.h"

#include "cevent/AnimationEvent.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/mouseOverOut.h"
#include "view/under/tutorial/TutorialClasses.h"
#include "view/under/tutorial/TutorialShell.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonLabels[] = {"over", "out"};
constexpr ChildUse kSkipChildren[] = {
    {"btn0", ChildKind::Clip, kButtonLabels}, {"btn1"}, {"btn2"}, {"btn3"}, {"btn4"}};
constexpr ChildUse kHolderChildren[] = {{"s0", ChildKind::Clip}};
constexpr SymbolUse kUses[] = {{"tutorialPage"}, {"tutorialMc", kHolderChildren}, {"tutoSkipBtton", kSkipChildren}};

// The scenes whose mock header shows the nickname from their first frame.
constexpr bool kHeaderName[tutorial_page::SCENES] = {false, false, true, true, false, true};
}  // namespace

std::span<const SymbolUse> tutorial_page::symbolUses() { return kUses; }

tutorial_page::~tutorial_page() = default;

void tutorial_page::openContents() {
  auto& library = platform::Library::instance();
  TutorialClasses::bindAll(library);
  // The draw lesson's failures open the shell's retry dialog.
  TutorialShell::set(&game_);
  tmc_ = library.createAs<platform::MovieClip>("tutorialMc");
  tmc_->setName("tutorialMc");
  tmc_->setMouseEnabled(false);
  // The holder moves only when a scene hands over.
  tmc_->stop();
  clip_->addChild(tmc_);

  if (TempStore::debugMode) {
    tmcBtn_ = library.createAs<platform::MovieClip>("tutoSkipBtton");
    tmcBtn_->setName("tutoSkipBtton");
    tmcBtn_->setMouseEnabled(false);
    tmcBtn_->setX(7);
    tmcBtn_->setY(7);
    clip_->addChild(tmcBtn_);
    auto btn0 = tmcBtn_->child("btn0");
    scope_.on(*btn0, platform::PointerEvent::MOUSE_DOWN,
                     [this](platform::Event&) { game_.autoPageChange(Pages::my_game); });
    scope_.on(*btn0, platform::PointerEvent::ROLL_OVER,
                     [](platform::Event& e) { mouseOverOut().MouseOver(e); });
    scope_.on(*btn0, platform::PointerEvent::ROLL_OUT,
                     [](platform::Event& e) { mouseOverOut().MouseOut(e); });
    for (int num = 1; num <= 4; ++num) {
      auto b = tmcBtn_->child("btn" + std::to_string(num));
      b->setParameter("num", platform::Value(static_cast<double>(num)));
      scope_.on(*b, platform::PointerEvent::MOUSE_DOWN, [this, num](platform::Event&) {
        // Overrides the running order: `btn3` sets count_ to 3, so handOver shows frame 4, plays
        // `s3` and leaves count_ at 4. The scene cut short cannot advance the tutorial later,
        // because handOver clears its watcher.
        count_ = num;
        handOver();
      });
    }
  }
  handOver();
}

void tutorial_page::handOver() {
  if (count_ < SCENES) {
    // Frames count from 1 and scenes from 0, so scene index 2 is on frame 3. Index 0 needs no
    // jump, as the holder was stopped when it was built. The move has to come before the child
    // lookup below, since each frame holds its own scene clip.
    if (count_ != 0) tmc_->gotoAndStop(count_ + 1);
    // The old watcher may be the one dispatching this step: it stays until
    // the next, cleared, so that it dispatches nothing more.
    if (eme_) eme_->clear();
    oldEme_ = std::move(eme_);
    eme_ = std::make_unique<endMcEvent>();
    scope_.on(*eme_, AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) { handOver(); });
    auto scene = tmc_->childAs<platform::MovieClip>(std::string("s").append(std::to_string(count_)));
    eme_->setMc(scene);
    auto* tutorialScene = dynamic_cast<TutorialSceneBase*>(scene.get());
    if (tutorialScene) tutorialScene->ios = TempStore::iPhoneIsNewerThan4s;
    scene->gotoAndPlay("start");
    // Without a player the nickname is empty, and a header that shows it is then blanked rather
    // than left with its mock text.
    const std::string nickName = Me::my ? Me::my->nickName : "";
    if (tutorialScene) tutorialScene->nickName = nickName;
    if (kHeaderName[count_])
      if (auto uname = std::dynamic_pointer_cast<platform::TextField>(scene->findChild("header_mc.uname")))
        uname->setText(nickName);
  } else {
    game_.autoPageChange(Pages::my_game);
  }
  ++count_;
}

void tutorial_page::closeContents() {
  // Cleared only while it still points to this page's game, so that a shell set for another one
  // since then stays.
  if (TutorialShell::current() == &game_) TutorialShell::set(nullptr);
  if (tmc_) tmc_->removeFromParent();
  tmc_.reset();
  if (tmcBtn_) tmcBtn_->removeFromParent();
  tmcBtn_.reset();
  if (eme_) eme_->clear();
  eme_.reset();
  oldEme_.reset();
}

}  // namespace qwd
