/*
 * Draws the town's gate and lets the event player run its scene, whose handlers lead to a gift or
 * a soldier. Both rewards take the same path: a dialog, the block layer, the event's finish
 * request, the drop animation and at last rewardTaken, which removes the talker and the block. A
 * failed request passes through loadingOut back into the same take method. The event object is
 * captured by value along the way, so the later steps do not depend on the reference the handler
 * was given.
 */
#include "view/under/game/game_city.h"

#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"
#include "models/statics/ItemType.h"
#include "models/statics/Lot.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/commentUtil.h"
#include "utils/getItemAnimation.h"
#include "utils/memberChecker.h"
#include "view/under/game/EventProcessor.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text}, {"under", ChildKind::Container}, {"gate", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"gameCityPage", kPage}, {"blockLayer2"}, {"soliderCardBase"}};

// Options shared by both meetings. Only the gift's dialog sets talk; the soldier's leaves it
// unset.
std::shared_ptr<DialogOptions> sayOptions(bool typed) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 50;
  options->tcover = platform::Value(true);
  if (typed) options->talk = platform::Value(true);
  return options;
}
}  // namespace

std::span<const SymbolUse> game_city::symbolUses() { return kUses; }

// The two soldier handlers differ only in the words spoken; both go on to takeSoldier and draw
// from the same lot.
game_city::game_city(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      scene_(scope_, clip_, facade_, game_,
             {.room = "gate", .sceneName = "city", .menuMark = 2, .dialogsOverMenus = false, .sceneComment = true,
              .menuAfterEvent = true},
             {
                 {"meetLadyOrUncle", [this](platform::Event&, SceneEventObject& o) { meetLadyOrUncle(o); }},
                 {"meetSolider", [this](platform::Event&, SceneEventObject& o) { meetSoldier(o, SOLDIER_WORDS); }},
                 {"meetRareSolider",
                  [this](platform::Event&, SceneEventObject& o) { meetSoldier(o, STRONG_SOLDIER_WORDS); }},
             }),
      drop_(std::make_unique<getItemAnimation>()) {}

game_city::~game_city() = default;

void game_city::openContents() {
  // A poison still held from an exploration run ends on arrival in the town.
  TempStore::poison.reset();
  place_ = facade_->currentPlaceObject();
  scene_.standOnMenu(place_);
  PageWiring::label(*clip_, "title", place_.name_id + TITLE_SUFFIX);
  // The event starts from showPicture's callback. By then place_ is set, which takeSoldier later
  // reads for the lot.
  scene_.showPicture(place_.city_back_img, "game_city: the city", [this] { scene_.runEvent(); });
}

// Does nothing while a layer is up: a retry enters takeGift or takeSoldier again, and a second
// layer would overwrite the only pointer to the first, which could then no longer be removed.
void game_city::putUpBlock() {
  if (block_) return;
  block_ = platform::Library::instance().create("blockLayer2");
  block_->setName("blockLayer2");
  block_->setPosition(0, 0);
  block_->setWidth(640);
  block_->setHeight(960);
  // The layer hangs on the shell's menu layer and not on the page's clip, so rewardTaken and
  // closeContents have to remove it themselves.
  game_.menuLayer()->addChild(block_);
}

// The talker is unbound first, so that he does not answer again while the gift is under way. When
// talk holds something other than a string, the dialog opens without words and still leads to the
// gift.
void game_city::meetLadyOrUncle(SceneEventObject& object) {
  scene_.events().unbindTalker();
  const std::string* words = std::get_if<std::string>(&object.talk);
  auto options = sayOptions(true);
  options->action = scope_.guard([this, object](const std::vector<DialogArg>&) { takeGift(object); });
  scene_.comment().commentWindow(words ? *words : std::string(), false, options);
}

void game_city::takeGift(SceneEventObject object) {
  putUpBlock();
  if (!object.finish) {
    platform::logLine("game_city: the gift has no way to be taken");
    return;
  }
  // The card the request may bring is ignored: what drops is the item the event object already
  // names.
  object.finish("")
      .then(scope_.guard([this, object](const std::optional<CardObject>&) { dropGift(object); }))
      .otherwise(scope_.guard([this, object](const platform::Error& e) {
        platform::logLine("game_city: the gift was not taken: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this, object] { takeGift(object); }));
      }));
}

// Without an item there is nothing to animate and the reward counts as taken at once. An item
// whose type is unknown still drops, only without a name. Quantity and name are copied out because
// the picture arrives after this call has returned.
void game_city::dropGift(const SceneEventObject& object) {
  scene_.events().showComment(GOT_ITEM);
  if (!object.item) {
    rewardTaken(true);
    return;
  }
  const double quantity = object.item->quantity;
  const auto kind = ItemType::findOneBySID(object.item->itemSID);
  std::string name = kind ? kind->name.str() : "";
  facade_->getItemMc(object.item->itemSID, "detail")
      .then(scope_.guard([this, quantity, name](const std::shared_ptr<platform::MovieClip>& detail) {
        drop_->setup(clip_, getItemAnimation::onPlate(detail, name), quantity,
                     scope_.guard([this](const platform::Value::List&) { rewardTaken(true); }));
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        // The gift is the player's already; only its picture is missing.
        platform::logLine("game_city: the gift's picture cannot be shown: " + platform::printableText(e.message()));
        // Needed here too: without it the talker and the block layer would stay until the page
        // closes.
        rewardTaken(true);
      }));
}

// The card box is checked before the dialog, so no soldier is promised to a player without room.
// The talker is already unbound by then. The checker is kept as a member so that closeContents can
// close it.
void game_city::meetSoldier(SceneEventObject& object, const char* words) {
  scene_.events().unbindTalker();
  try {
    members_ = std::make_unique<memberChecker>(clip_, facade_, &game_);
  } catch (const platform::Error& e) {
    platform::logLine("game_city: " + e.message());
    return;
  }
  if (!members_->checkMember()) return;
  auto options = sayOptions(false);
  options->action = scope_.guard([this, object](const std::vector<DialogArg>&) { takeSoldier(object); });
  scene_.comment().commentWindow(words, false, options);
}

void game_city::takeSoldier(SceneEventObject object) {
  putUpBlock();
  if (!object.finish) {
    platform::logLine("game_city: the soldier has no way to be taken");
    return;
  }
  // Both soldiers come from the place's own lot.
  const std::string lot = place_.lotToPickCard ? place_.lotToPickCard->staticID.str() : std::string();
  object.finish(lot)
      .then(scope_.guard([this](const std::optional<CardObject>& card) {
        // A soldier is nothing without his card. Throwing turns such an answer into a rejection,
        // which the handler below treats like a failed request.
        if (!card) throw platform::Error("game_city: the soldier brought no card");
        dropSoldier(*card);
      }))
      .otherwise(scope_.guard([this, object](const platform::Error& e) {
        platform::logLine("game_city: the soldier did not join: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this, object] { takeSoldier(object); }));
      }));
}

void game_city::dropSoldier(const CardObject& card) {
  scene_.events().showComment(GOT_SOLDIER);
  auto base = platform::Library::instance().createAs<platform::MovieClip>("soliderCardBase");
  // Kept as a member because the drawing ends later than this method, and closeContents has to
  // delete its pictures.
  cardPicture_ = std::make_unique<cardImgController>("battle");
  const auto master = Card::findOneBySID(card.cardSID);
  platform::Promise<void> drawn;
  if (master) {
    cardImgSource source = cardImgSource::fromCard(*master);
    // The images of the drawn card replace those of the master card one by one; one that is absent
    // leaves the master's in place.
    if (card.img) source.img = card.img;
    if (card.detail_img) source.detail_img = card.detail_img;
    drawn = cardPicture_->addCardImg(base, source);
  } else {
    // An unknown card becomes a rejected promise, so that it shares the log and the drop below;
    // the empty base is dropped then.
    drawn = platform::Promise<void>::rejected(platform::Error("no card " + card.cardSID));
  }
  // The order of the two handlers matters: otherwise turns a failed drawing into a success, and
  // the drop runs in both cases. With the drop first, a failure would skip it and the block would
  // stay up.
  drawn.otherwise([](const platform::Error& e) {
         platform::logLine("game_city: the soldier's picture cannot be shown: " + platform::printableText(e.message()));
       })
      .then(scope_.guard([this, base] {
        std::vector<std::shared_ptr<platform::DisplayObject>> cards{base};
        drop_->setupCards(clip_, cards, 1, scope_.guard([this](const platform::Value::List&) { rewardTaken(false); }));
      }));
}

// The flag is true for a gift and false for a soldier, so only a gift has the communication tasks
// judged. A failure there is logged and does not touch the reward.
void game_city::rewardTaken(bool tasks) {
  scene_.events().removeTalker();
  if (block_) block_->removeFromParent();
  block_.reset();
  if (!tasks) return;
  if (!tasks_) tasks_ = std::make_unique<TaskProcessor>(*facade_, game_);
  tasks_->finalizeTasksAndShow(TaskProcessor::Logics{"communication"}, false)
      .otherwise([](const platform::Error& e) {
        platform::logLine("game_city: the tasks were not judged: " + platform::printableText(e.message()));
      });
}

void game_city::closeContents() {
  scene_.close();
  if (members_) members_->close();
  if (block_) block_->removeFromParent();
  block_.reset();
  // Replaced and not set to null, since dropGift and dropSoldier use it without a check.
  drop_ = std::make_unique<getItemAnimation>();
  if (cardPicture_) cardPicture_->deleteAllCardImg();
  cardPicture_.reset();
  tasks_.reset();
}

}  // namespace qwd
