/*
 * Takes the player out of a battle: by revive, defeat, quit, ordinary leaving, the end of the
 * quest or a story win. The roads act on the battle page through the callbacks in host_, change
 * the run state in TempStore on the way and let PageShell open the next page. Server steps are
 * chained as promises, and a failed one shows the retry dialog, whose tap takes up the work from
 * that step. ending_ is a latch shared by the roads that end a quest or a story battle, so a
 * second tap or a late callback cannot end it twice.
 */
#include "view/under/game/battleExits.h"

#include "cevent/AnimationEvent.h"
#include "cevent/endMcEvent.h"
#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/app/PartnerTerm.h"
#include "models/dataController.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"

namespace qwd {

namespace {

constexpr double kMovieY = 126;
constexpr double kMovieWidth = 640;

}  // namespace

battleExits::battleExits(platform::CallbackScope& scope, dataController& dc, PageShell& game, Host host)
    : dc_(dc), game_(game), host_(std::move(host)), scope_(scope) {}

// Takes its clips off the display list, because the layers belong to the page and would go on
// showing them after this object is gone.
battleExits::~battleExits() {
  if (eme_) eme_->clear();
  if (emc_) emc_->removeFromParent();
  if (friendImgMc_) friendImgMc_->removeFromParent();
}

// ---- the revive -------------------------------------------------------------

void battleExits::loseCheck() {
  // Asked again on every call, so a retry after a failed request ends in the defeat if no revive
  // can be paid for any more.
  if (!dc_.canReviveByCredit()) return lose();
  game_.itemBoxClose();
  offering_ = true;
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 0;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    offering_ = false;
    StoneUsed();
  });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
    offering_ = false;
    scope_.setTimeout(0, [this] { lose(); });
  });
  host_.dialog->commentWindow(REVIVE_QUESTION, true, options);
}

void battleExits::StoneUsed() {
  game_.itemBoxOpen();
  dc_.consumeCreditToRevive()
      .then(scope_.guard([this] {
        // One revive counts once, however many attempts it took.
        (*TempStore::countersOfCurrentMission.numOfEachItemsUsed)[kStone] += 1;
        host_.heal(scope_.guard([this] { host_.nextTurn(); }));
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleExits", 1, "revive failed: " + e.message());
              // The tap leads back to the offer and not straight to the request, so the player can
              // still refuse.
              game_.loadingOut(scope_.guard([this] { loseCheck(); }));
            }))
      .done();
}

// ---- the defeat ---------------------------------------------------------------

PageAddress battleExits::scenePage(std::string_view sceneName) {
  struct Row {
    std::string_view scene;
    PageAddress page;
  };
  static constexpr Row kScenes[] = {{"city", Pages::game_city}, {"bar", Pages::game_bar}, {"basecamp", Pages::game_basecamp}};
  for (const auto& row : kScenes)
    if (row.scene == sceneName) return row.page;
  return Pages::my_game;
}

void battleExits::lose() {
  game_.itemBoxClose();
  host_.stopFight(true);
  if (!host_.story) {
    TempStore::myHp = 0;
    TempStore::poison.reset();
  }
  auto movie = platform::Library::instance().createAs<platform::MovieClip>("loseBattle");
  emc_ = movie;
  movie->setPosition(0, kMovieY);
  movie->setWidth(kMovieWidth);
  movie->setMouseEnabled(false);
  host_.layer->addChild(movie);
  host_.title(WIPED_OUT);
  eme_ = std::make_unique<endMcEvent>();
  // The listener is bound before setMc() and before the movie starts, so the end cannot be missed.
  // Ending movieScope_ inside the handler drops the listener after its first call.
  movieScope_.begin();
  movieScope_.on(*eme_, AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) {
    movieScope_.end();
    dialog(ESCAPED, 250, false, [this] {
      // The quest road sets ending_ itself. Setting the latch before that call would make it
      // return at once and leave the player on the page.
      if (!host_.story) return closeGameWithWarpBackAndChangePage();
      if (ending_) return;
      ending_ = true;
      changePageToEntrance();
      closeGame();
    });
  });
  eme_->setMc(movie);
  // A movie without the label plays on from the frame it stands on.
  if (movie->hasLabel("start")) movie->gotoAndPlay("start");
  else movie->play();
}

// ---- the quit button ------------------------------------------------------------

void battleExits::prevGame() {
  host_.openInput(false);
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->size = commentUtil::BIG;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { EscapeGame(); });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { scope_.setTimeout(0, [this] { restartGame(); }); });
  host_.dialog->commentWindow(QUIT_QUESTION, true, options);
}

void battleExits::EscapeGame() {
  // Passes false because a quit is no defeat: the page then leaves out the lose music.
  host_.stopFight(false);
  if (!host_.story) return closeGameWithWarpBackAndChangePage();
  if (ending_) return;
  ending_ = true;
  closeGame();
  backToScene();
}

void battleExits::leaveAfterStoryWin() {
  if (ending_) return;
  ending_ = true;
  emptyRunLoot();
  closeGame();
  finishStoryEvent();
}

// The retry repeats this step alone. By then leaveAfterStoryWin() has emptied the loot and closed
// the battle, and neither is done again.
void battleExits::finishStoryEvent() {
  if (!host_.finishEvent) return backToScene();
  host_.finishEvent()
      .then(scope_.guard([this] { backToScene(); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleExits", 1, "finishing the story event failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { finishStoryEvent(); }));
            }))
      .done();
}

void battleExits::backToScene() { game_.autoPageChange(scenePage(host_.sceneName)); }

void battleExits::restartGame() { host_.openInput(true); }

// ---- leaving ----------------------------------------------------------------

void battleExits::deleteEn() {
  // Clears the field first, so the farewell dialog comes up after the enemies have gone.
  host_.clearField();
  checkFriends([this] { continuGame(); });
}

void battleExits::continuGame() {
  if (friendImgMc_) friendImgMc_->removeFromParent();
  friendImgMc_.reset();
  game_.itemBoxOpen();
  game_.autoPageChange(Pages::game_dungeons);
}

void battleExits::changePageToEntrance() { game_.autoPageChange(Pages::game_map); }

void battleExits::closeGameWithWarpBackAndChangePage() {
  if (ending_) return;
  ending_ = true;
  // The farewell must come before currentPartner is reset, because doesFriendByeBye() and sayBye()
  // both read it.
  checkFriends([this] {
    closeGame();
    TempStore::currentPartner.reset();
    TempStore::drug.inactivateAll();
    emptyRunLoot();
    warpBack();
  });
}

// clearField() has to come before itemBoxOpen(): the battle page's clearField stops the fight,
// which closes the item box.
void battleExits::closeGame() {
  host_.clearField();
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  if (host_.sound) host_.sound->setDownSound();
}

void battleExits::emptyRunLoot() {
  TempStore::stock.reset();
  TempStore::mission_exp = 0;
}

// Stands apart from the clean-up before it, so that a retry sends the return again without
// repeating the farewell or the resets.
void battleExits::warpBack() {
  dc_.warpBackFromRun()
      .then(scope_.guard([this] { changePageToEntrance(); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleExits", 1, "warp back failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { warpBack(); }));
            }))
      .done();
}

// ---- the farewell -------------------------------------------------------------

std::optional<CardOwnedObject> battleExits::findFriend() const {
  std::optional<CardOwnedObject> found;
  // The loop runs to the end of the team, so with two partner cards the later one is returned.
  for (const auto& card : host_.team())
    if (card.isPartner()) found = card;
  return found;
}

bool battleExits::doesFriendByeBye() const {
  if (!findFriend()) return false;
  // A partner card in the team while currentPartner is empty leaves after this battle. One held in
  // currentPartner leaves here only when its term is A_QUEST and this is the boss battle.
  if (!TempStore::currentPartner) return true;
  return TempStore::currentPartner->term == PartnerTerm::A_QUEST && host_.bossBattle();
}

void battleExits::checkFriends(std::function<void()> next) {
  friend_ = findFriend();
  _nextFunc = std::move(next);
  if (!doesFriendByeBye()) {
    // Moved out before it is called, so _nextFunc is free again if the continuation starts another
    // farewell.
    auto then = std::move(_nextFunc);
    return then();
  }
  sayBye();
}

// Reads friend_ without a test: checkFriends() has just set it, and doesFriendByeBye() has found a
// partner card in the same team.
void battleExits::sayBye() {
  dc_.sayByeToPartnerOfRun(friend_->partner->partnerUserName, TempStore::currentPartner != nullptr)
      .then(scope_.guard([this] {
        // A partner who is also a friend brings the coin dialog first; the farewell follows on its
        // tap.
        if (friend_->partner->partnerIsFriend) return dialog(COIN, 0, false, [this] { farewellDialog(); });
        farewellDialog();
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("battleExits", 1, "farewell failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { sayBye(); }));
            }))
      .done();
}

void battleExits::farewellDialog() {
  // The picture is optional. Without it, or without a layer to hold it, the dialog appears alone
  // and the road goes on.
  if (friend_->detail_img && host_.momc) {
    friendImgMc_ = std::make_shared<platform::Bitmap>(std::const_pointer_cast<platform::BitmapData>(friend_->detail_img));
    friendImgMc_->setWidth(520);
    friendImgMc_->setHeight(624);
    friendImgMc_->setPosition(60, 150);
    friendImgMc_->setAlpha(0);
    friendImgMc_->setMouseEnabled(false);
    host_.momc->addChild(friendImgMc_);
    scope_.tween(*friendImgMc_, platform::TweenVars().to("alpha", 1).time(1).transition("linear"));
  }
  dialog(FAREWELL_HEAD + friend_->name_id + FAREWELL_TAIL, 100, true, [this] {
    auto then = std::move(_nextFunc);
    if (then) then();
  });
}

void battleExits::dialog(const std::string& text, double height, bool transparent, std::function<void()> tap) {
  host_.dialog->tapWindow(text, height, transparent, scope_.guard(std::move(tap)));
}

}  // namespace qwd
