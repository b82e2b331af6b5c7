/*
 * Runs the encounters of a dungeon step as a chain of dialogs and asynchronous requests, with the
 * shared state kept partly here and partly on the engine. A walker leads to a stranger, a friend
 * or a soldier; the person met is held from the reply until the player has answered, and later
 * steps give up when it is gone. Requests are bound through the scope, and a failed one offers to
 * run its own step again. Each path has to hand control back to the engine, or the step would stay
 * unfinished.
 */
#include "view/under/game/meetingEvents.h"

#include <cmath>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Config.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/Lot.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/tween/TweenVars.h"
#include "utils/StepRules.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/getItemAnimation.h"
#include "utils/treasureBoxController.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/game_dungeons.h"

namespace qwd {

meetingEvents::meetingEvents(platform::CallbackScope& scope, dungeonEventController& engine)
    : engine_(engine), scope_(scope) {}

meetingEvents::~meetingEvents() { end(); }

void meetingEvents::end() {
  // The scope ends first, so that a late reply or a finished animation cannot touch the picture
  // and clip released below.
  scope_.end();
  if (cardImg_) cardImg_->deleteAllCardImg();
  cardImg_.reset();
  if (scouted_) scouted_->removeFromParent();
  scouted_.reset();
}

void meetingEvents::hitWalker() {
  auto walker = platform::Library::instance().create("walkerMc");
  auto momc = engine_.momc();
  // Centred across, and set higher than the middle: in a clip 600 high, a walker 300 high stands
  // at 300 - 200 = 100, where centring would give 150.
  walker->setPosition(momc->width() / 2 - walker->width() / 2, momc->height() / 2 - walker->height() / 1.5);
  walker->setAlpha(0);
  momc->addChild(walker);
  engine_.walkerMc = walker;
  scope_.tween(*walker, platform::TweenVars().to("alpha", 1).time(1).transition("easeInQuint"));
  // With no question to ask, the meeting starts at once while the silhouette is still fading in.
  if (!StepRules::asksToApproach(engine_.questObject().label)) {
    meetFriend();
    return;
  }
  engine_.dialog(
      StepRules::APPROACH_QUESTION, true,
      [this] {
        // The silhouette goes before either meeting starts. Answering no takes the other handler,
        // which leaves the walker to quitWalker.
        if (engine_.walkerMc) engine_.walkerMc->removeFromParent();
        engine_.walkerMc.reset();
        if (StepRules::walkerIsPlayer(engine_.questObject().friend_hit_num, engine_.roll()))
          meetFriend();
        else
          hitSoldier();
      },
      [this] { engine_.quitWalker(); });
}

void meetingEvents::meetFriend() {
  engine_.initAccident();
  const bool haveFriend = Me::my && Me::my->haveFriend();
  // Without a facade the friend count cannot be asked; contactUser then finds the same lack and
  // ends the event.
  if (!StepRules::asksForFriends(haveFriend, TempStore::currentPartner != nullptr) || !engine_.dc()) {
    contactUser();
    return;
  }
  engine_.dc()->getNumberOfActiveFriends().then(
      scope_.guard([this](int n) {
        // The chance grows out of the number of active friends in the reply; a failed roll still
        // gives a meeting, with a stranger.
        if (StepRules::succeeds(engine_.roll(), StepRules::friendChance(n)))
          contactFriend();
        else
          contactUser();
      }),
      scope_.guard([this](const platform::Error&) { engine_.retry([this] { meetFriend(); }); }));
}

void meetingEvents::showLeader(const PartyObject& p) {
  if (!p.leader.detailProxy) return;
  p.leader.detailProxy->getBmpDataPromise().then(
      scope_.guard([this](std::shared_ptr<platform::BitmapData> bmp) {
        // The meeting may have ended before the picture came.
        if (!met_ || !bmp) return;
        auto pic = std::make_shared<platform::Bitmap>(bmp, platform::Bitmap::PixelSnapping::Auto, true);
        pic->setPosition(320 - pic->width() / 2, 150);
        // The former picture is taken off before the new one is recorded, so the engine refers to
        // one leader picture at a time. It is centred on x 320: a picture 200 wide stands at x
        // 220.
        if (engine_.leaderPicture) engine_.leaderPicture->removeFromParent();
        engine_.momc()->addChild(pic);
        engine_.leaderPicture = pic;
      }),
      scope_.guard([](const platform::Error& e) {
        platform::logLine(std::string("step events: the leader's picture did not load: ") + e.what());
      }));
}

void meetingEvents::contactUser() {
  if (!engine_.dc()) {
    engine_.quitWalker();
    return;
  }
  engine_.dc()->getPartyObjectsOfRequestables(1).then(
      scope_.guard([this](const dataController::PartyList& players) {
        if (players.empty()) {
          // Nobody to offer: the walker has gone on.
          met_.reset();
          engine_.quitWalker();
          return;
        }
        // The player is stored before the dialog and the picture request, because talkFriend and
        // the picture's reply both look at met_ and do nothing useful without it.
        met_ = players.front();
        engine_.dialog(StepRules::greeting(met_->user.greetingForOthers), false, [this] { talkFriend(); });
        showLeader(*met_);
      }),
      scope_.guard([this](const platform::Error&) { engine_.retry([this] { contactUser(); }); }));
}

void meetingEvents::talkFriend() {
  // The stranger may be gone by the time the greeting is dismissed; the event is then closed
  // rather than left open.
  if (!met_) return engine_.quitWalker();
  engine_.dialog(StepRules::strangerMet(met_->user.nickName, met_->user.level), true, [this] { addFriends(); },
                 [this] {
                   met_.reset();
                   engine_.quitWalker();
                 });
}

void meetingEvents::addFriends() {
  if (!met_ || !engine_.dc()) return engine_.quitWalker();
  // met_ is cleared only on success, so a retry sends the request for the same player.
  engine_.dc()->sendRequestsInBulk({*met_}).then(
      scope_.guard([this](const platform::Value&) {
        met_.reset();
        engine_.quitWalker();
      }),
      scope_.guard([this](const platform::Error&) { engine_.retry([this] { addFriends(); }); }));
}

void meetingEvents::contactFriend() {
  // Uses the facade without a check of its own: meetFriend comes here only after it has found one.
  engine_.dc()->getPartyObjectOfAnFriend().then(
      scope_.guard([this](const std::optional<PartyObject>& p) {
        if (!p) {
          // No friend under the level limit: a stranger instead.
          contactUser();
          return;
        }
        // Stored first for the same reason as in contactUser: the question that follows and the
        // leader's picture both read it.
        met_ = *p;
        engine_.dialog(StepRules::friendMet(met_->user.nickName, met_->user.level), false,
                       [this] { askReinforcementsFriend(); });
        showLeader(*met_);
      }),
      scope_.guard([this](const platform::Error&) { engine_.retry([this] { contactFriend(); }); }));
}

void meetingEvents::askReinforcementsFriend() {
  if (!met_) return engine_.quitWalker();
  // Yes records the friend as partner, no forgets him; both answers finish through quitWalker.
  engine_.dialog(StepRules::reinforcementQuestion(met_->user.nickName, met_->leader.nameOfCard, met_->leader.lv,
                                                  met_->totals.attack, met_->totals.defence),
                 true, [this] { reinforcementsFriend(); },
                 [this] {
                   met_.reset();
                   engine_.quitWalker();
                 },
                 "big2");
}

void meetingEvents::reinforcementsFriend() {
  // The partner is kept outside this object, for the term of one battle. meetFriend looks at the
  // same place to decide whether friends are asked again.
  if (met_) TempStore::currentPartner = std::make_shared<Partner>(met_->user.username, PartnerTerm::A_BATTLE);
  met_.reset();
  engine_.quitWalker();
}

void meetingEvents::hitSoldier() {
  engine_.initAccident();
  const PlaceObject::Floor* floor = engine_.floor();
  // Static, so the empty list handed over by reference still exists after this method has
  // returned.
  static const std::vector<PlaceObject::Holder> kNone;
  engine_.chooseHolder(floor ? floor->soldiers : kNone, [this] {
    // A soldier who is not noticed springs his trap instead of showing himself.
    if (!StepRules::soldierNoticed(engine_.team(), Config::trapFindFirst(), Config::trapFindDelta(),
                                   [this] { return engine_.roll(); })) {
      engine_.holderTrap("box");
      return;
    }
    engine_.soldierScout = true;
    engine_.showEventPicture(0, [this] { meetSoldier(false); });
  });
}

void meetingEvents::meetSoldier(bool retry) {
  const double rank = engine_.accidentRank;
  // The rate is stored on the engine because successScout rolls against it later. It must be set
  // before the dialog, which also shows it.
  engine_.soldierP = StepRules::soldierRate(engine_.team(), rank);
  engine_.dialog(StepRules::soldierDialog(rank, engine_.soldierP, retry), true,
                 [this] { engine_.tryAction(StepRules::SOLDIER_PROGRESS); }, [this] { engine_.escape(); }, "big");
}

void meetingEvents::successScout() {
  // Two separate rolls: the first, against the stored rate, wins the soldier; after a failure the
  // second decides between another try, with the rate worked out anew, and the trap.
  if (StepRules::succeeds(engine_.roll(), engine_.soldierP)) {
    connectSoldier();
    return;
  }
  engine_.comment(StepRules::SOLDIER_FAILED);
  if (StepRules::succeeds(engine_.roll(),
                          StepRules::soldierRetryChance(engine_.team(), engine_.accidentRank)))
    meetSoldier(true);
  else
    engine_.holderTrap("box");
}

void meetingEvents::connectSoldier() {
  engine_.comment(StepRules::SOLDIER_JOINED);
  const PlaceObject::Floor* floor = engine_.floor();
  const size_t rank = static_cast<size_t>(engine_.accidentRank);
  // Ranks count from 1 and the list from 0: rank 2 takes entry 1. Rank 0, or rank 4 in a list of
  // three, gives no fortune.
  std::shared_ptr<Fortune> fortune =
      floor && rank >= 1 && rank <= floor->fortunesOfSoldiers.size() ? floor->fortunesOfSoldiers[rank - 1] : nullptr;
  std::optional<ItemObject> reward;
  // A fortune that cannot be turned into an item leaves the reward empty, which takes the same way
  // out as a soldier without a card.
  try {
    if (fortune) reward = dataController::getItemObject(fortune->pick(), fortune.get());
  } catch (const platform::Error& e) {
    platform::logLine(std::string("step events: the soldier's fortune: ") + e.what());
  }
  if (!reward || !reward->isCard() || !reward->lot || !engine_.dc()) {
    // The soldier brought no card: he joins in spirit only.
    engine_.removeEventPicture();
    engine_.resetEvents();
    return;
  }
  // At least one card is asked for: a quantity of 0 becomes 1, and 2.7 is cut to 2.
  scoutCards(reward->lot->staticID.str(), std::max(1, static_cast<int>(reward->quantity)), reward->expInitial);
}

void meetingEvents::scoutCards(const std::string& lotSID, int n, double expInitial) {
  engine_.dc()
      ->getCardItems(lotSID, n, expInitial)
      .then(scope_.guard([this](const std::vector<CardObject>& cards) {
              // An empty reply has nothing to animate, so the event is closed here.
              if (cards.empty()) {
                engine_.removeEventPicture();
                engine_.resetEvents();
                return;
              }
              cardImg_ = std::make_unique<cardImgController>("battle");
              scouted_ = platform::Library::instance().createAs<platform::DisplayObjectContainer>("soliderCardBase");
              // Only the first card is shown, however many the reply holds.
              cardImgSource source = cardImgSource::fromCardObject(cards.front());
              // Shared by the success and the failure of the picture: the item animation is what
              // leads on to resetEvents, so a missing picture must not keep it from running.
              std::function<void()> drop = scope_.guard([this] {
                engine_.itemAnimation().setup(
                    engine_.momc(), scouted_, 1,
                    scope_.guard([this](const platform::Value::List&) {
                      // The clip is let go once its animation is over. The events are reset after
                      // the treasure box's animation, or at once when there is no box controller.
                      scouted_.reset();
                      engine_.removeEventPicture();
                      auto* tbc = engine_.dungeon().tbc();
                      if (!tbc) return engine_.resetEvents();
                      tbc->startAnim(scope_.guard([this] { engine_.resetEvents(); }));
                    }),
                    {platform::Value(platform::Record{{"height", 100.0}})});
              });
              cardImg_->addCardImg(scouted_, source).then(drop, scope_.guard([drop](const platform::Error& e) {
                platform::logLine(std::string("step events: the scouted card's picture: ") + e.what());
                drop();
              }));
            }),
            // The same draw again: the facade sends the same cards, so a
            // reply lost after the cards were made owned grants nothing twice.
            scope_.guard([this, lotSID, n, expInitial](const platform::Error&) {
              engine_.retry([this, lotSID, n, expInitial] { scoutCards(lotSID, n, expInitial); });
            }));
}

}  // namespace qwd
