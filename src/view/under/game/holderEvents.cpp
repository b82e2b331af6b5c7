/*
 * Plays out a holder met on the way as a chain of callbacks on the engine: picture, question,
 * attempt, then loot, another try or the trap. The engine owns the shared state, such as the rank,
 * the success rates, the team and the dice, while this class keeps only the robbery window and its
 * own callback scope. Every path has to end in resetEvents, quitWalker, holderTrap or a new
 * question, because the engine goes on from there. The robbery is a second chain, entered after a
 * trap has done its damage.
 */
#include "view/under/game/holderEvents.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Fortune.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/DialogOptions.h"
#include "utils/StepRules.h"
#include "utils/getItemAnimation.h"
#include "utils/treasureBoxController.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/game_dungeons.h"
#include "view/under/game/robbedWindow.h"

namespace qwd {

namespace {
// Stands in for the holders when the engine has no floor, so chooseHolder is still called and gets
// an empty list.
const std::vector<PlaceObject::Holder> kNone;
constexpr double kBoxAboveCentre = 50;
}  // namespace

holderEvents::holderEvents(platform::CallbackScope& scope, dungeonEventController& engine)
    : engine_(engine), scope_(scope) {}

holderEvents::~holderEvents() { end(); }

// The scope ends first, so no callback can touch the window while it is being destroyed. The
// destructor calls this too, so it has to stay harmless when run twice.
void holderEvents::end() {
  scope_.end();
  robbed_.reset();
}

void holderEvents::hitBox() {
  engine_.initAccident();
  const PlaceObject::Floor* floor = engine_.floor();
  engine_.chooseHolder(floor ? floor->itemHolders : kNone,
                       [this] { engine_.showEventPicture(kBoxAboveCentre, [this] { boxWindow(false); }); });
}

void holderEvents::hitTraveler() {
  engine_.initAccident();
  const PlaceObject::Floor* floor = engine_.floor();
  engine_.chooseHolder(floor ? floor->itemHolders : kNone,
                       [this] { engine_.showEventPicture(0, [this] { travelerWindow(false); }); });
}

void holderEvents::boxWindow(bool retry) {
  // The rate is worked out anew each time the question is shown and stored in the engine. openBox
  // rolls against that stored value, so the attempt uses the very number the dialog was built
  // from.
  engine_.boxP = StepRules::boxRate(engine_.team(), engine_.accidentRank);
  engine_.dialog(StepRules::boxDialog(engine_.accidentRank, engine_.boxP, retry), true,
                 [this] { engine_.tryAction(StepRules::BOX_PROGRESS); }, [this] { engine_.quitWalker(); }, "big");
}

void holderEvents::travelerWindow(bool retry) {
  engine_.travelerP = StepRules::travellerRate(engine_.team(), engine_.accidentRank);
  engine_.dialog(StepRules::travellerDialog(engine_.accidentRank, engine_.travelerP, retry), true,
                 [this] { engine_.tryAction(StepRules::TRAVELLER_PROGRESS); }, [this] { engine_.quitWalker(); },
                 "big");
}

// Uses up to two separate rolls: one for the box and, if that fails, one for another try. If the
// box opens six times in ten and a retry is granted every second time, the trap follows in two of
// ten attempts.
void holderEvents::openBox() {
  if (StepRules::succeeds(engine_.roll(), engine_.boxP)) {
    if (StepRules::hasJob(engine_.team(), "thief")) engine_.showStepUpCount("thief", "", 1);
    loot(true);
    return;
  }
  engine_.comment(StepRules::BOX_FAILED);
  if (StepRules::succeeds(engine_.roll(),
                          StepRules::boxRetryChance(engine_.team(), engine_.accidentRank))) {
    boxWindow(true);
    return;
  }
  // Taken down only now, since a retry asks its question over the same picture.
  engine_.removeEventPicture();
  engine_.holderTrap("box");
}

// Follows the same two rolls as openBox, but against travelerP and without the thief's count.
void holderEvents::successNegotiate() {
  if (StepRules::succeeds(engine_.roll(), engine_.travelerP)) {
    loot(false);
    return;
  }
  engine_.comment(StepRules::TRAVELLER_FAILED);
  if (StepRules::succeeds(engine_.roll(),
                          StepRules::travellerRetryChance(engine_.team(), engine_.accidentRank))) {
    travelerWindow(true);
    return;
  }
  engine_.removeEventPicture();
  engine_.holderTrap("box");
}

void holderEvents::loot(bool box) {
  const PlaceObject::Floor* floor = engine_.floor();
  const size_t rank = static_cast<size_t>(engine_.accidentRank);
  // Ranks count from 1 and the list from 0: with three fortunes, rank 3 takes index 2, while rank
  // 0 or 4 finds none and ends as an empty draw.
  std::shared_ptr<Fortune> fortune =
      floor && rank >= 1 && rank <= floor->fortunesOfBoxes.size() ? floor->fortunesOfBoxes[rank - 1] : nullptr;
  std::optional<ItemObject> item;
  // An error while drawing is logged and leaves the item unset, so the event still ends properly
  // through the empty branch below.
  try {
    if (fortune) item = dataController::getItemObject(fortune->pick(), fortune.get());
  } catch (const platform::Error& e) {
    platform::logLine(std::string("step events: the box's fortune: ") + e.what());
  }
  // Written as a negated comparison so that a quantity that is not a number is refused along with
  // zero and negative ones.
  if (!item || item->isCard() || !(item->quantity > 0)) {
    // Nothing drawn (or a draw the loot cannot hold): said, and the event ends.
    engine_.comment(box ? StepRules::BOX_EMPTY : StepRules::TRAVELLER_EMPTY);
    engine_.removeEventPicture();
    engine_.resetEvents();
    return;
  }
  engine_.comment(box ? StepRules::boxOpened(item->item_name) : StepRules::negotiated(item->item_name));
  // Counted before the animation starts, so the loot is already held if the scene ends while it is
  // still dropping.
  TempStore::stock.countUp(item->name_id, item->quantity);
  presentLoot(item->name_id, item->quantity);
}

// The event is reset only after the drop animation and, where the dungeon has a treasure box
// controller, after that one's animation as well.
void holderEvents::presentLoot(const std::string& itemTypeSID, double quantity) {
  getItemAnimation::Continuation finish = scope_.guard([this](const platform::Value::List&) {
    engine_.removeEventPicture();
    auto* tbc = engine_.dungeon().tbc();
    if (!tbc) return engine_.resetEvents();
    tbc->startAnim(scope_.guard([this] { engine_.resetEvents(); }));
  });
  // Takes a null icon too: the item then drops as its bare backing. A picture that cannot be
  // loaded therefore costs neither the animation nor the reset that follows it.
  std::function<void(std::shared_ptr<platform::MovieClip>)> drop =
      scope_.guard([this, quantity, finish](std::shared_ptr<platform::MovieClip> icon) {
    auto picture = std::make_shared<platform::MovieClip>();
    picture->addChild(platform::Library::instance().create("itemBack"));
    if (icon) {
      icon->setPosition(5, 5);
      picture->addChild(icon);
    }
    engine_.itemAnimation().setup(engine_.momc(), picture, quantity, finish);
  });
  if (!engine_.dc()) return drop(nullptr);
  engine_.dc()->getItemMc(itemTypeSID, "detail").then(drop, scope_.guard([drop](const platform::Error& e) {
    platform::logLine(std::string("step events: the loot's picture: ") + e.what());
    drop(nullptr);
  }));
}

void holderEvents::boxBadEventCheck() {
  if (StepRules::succeeds(engine_.roll(),
                          StepRules::robberyEscapeChance(engine_.team(), engine_.accidentRank))) {
    engine_.resetEvents();
    return;
  }
  lostItem();
}

void holderEvents::lostItem() {
  if (!engine_.dc() || !Me::my) return engine_.resetEvents();
  // Place and rank are read once, so both requests speak of the same spot whatever changes in
  // between.
  const std::string place = Me::my->position().placeSID;
  const double rank = engine_.accidentRank;
  // The second request needs the answer of the first, but an unknown plunderer does not stop it;
  // the name is then simply left out. A failure of either one offers a retry that starts again
  // from the first.
  engine_.dc()->getWhoPlunderedMe(place).then(
      scope_.guard([this, place, rank](const std::optional<PartyObject::UserParams>& who) {
        std::optional<std::string> username, nickName;
        if (who) {
          username = who->username;
          nickName = who->nickName;
        }
        engine_.dc()->bePlundered(rank, place, username)
            .then(scope_.guard([this, nickName](const std::optional<std::string>& itemName) {
                    // Without an item name there is nothing to report, so the event ends with
                    // neither window nor message.
                    if (!itemName) return engine_.resetEvents();
                    // Held in a member because the window has to outlive this callback until its
                    // animation has ended and the message is shown.
                    robbed_ = std::make_unique<robbedWindow>(engine_.base());
                    robbed_->robbed(scope_.guard([this, nickName, itemName](const platform::Value::List&) {
                      robbedMessage(nickName, *itemName);
                    }));
                  }),
                  scope_.guard([this](const platform::Error&) { engine_.retry([this] { lostItem(); }); }));
      }),
      scope_.guard([this](const platform::Error&) { engine_.retry([this] { lostItem(); }); }));
}

void holderEvents::robbedMessage(const std::optional<std::string>& plunderer, const std::string& itemName) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = platform::Value(true);
  options->height = 100;
  engine_.showDialog(StepRules::robbedMessage(plunderer, itemName), options, [this] { engine_.resetEvents(); });
}

}  // namespace qwd
