/*
 * Draws cards from lots, pays for them through Me and returns them as view objects. A draw is kept
 * in pendingDraw_ from the moment it is made until its cards have been shown, so an equal request
 * after a failure gets the same cards instead of new ones. drawFor finds or creates that draw, the
 * request is sent unless the draw is already marked as reported, and showDrawn then loads the
 * pictures and clears it. pendingDraw_ has room for one draw, so a different request replaces it.
 * The rest answers what the player can afford and supplies banners, area lots and the best rarity
 * of a draw.
 */
#include <array>
#include <cmath>
#include <string_view>

#include "models/consts/ItemName.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "models/statics/Chapter.h"
#include "models/statics/Image.h"
#include "models/statics/Lot.h"
#include "models/statics/NewCommer.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

constexpr const char* kTutorialLot = "gacha-tutorial";
constexpr const char* kAreaLotPrefix = "gacha-area";

// The rarities that pick the draw movie's ending, highest first; a draw of
// none of them ends as "ESA".
constexpr std::array<std::string_view, 6> kRaritiesHighFirst = {"SSR", "SR", "HR", "R", "HN", "N"};
constexpr const char* kRarityOfNone = "ESA";

// Part of each draw request, so a draw left pending by one player doesn't match the request of
// another.
std::string usernameOfMe() { return Me::my ? Me::my->username() : std::string(); }

// Whether `cardSID` is one of the cards the tutorial's lot can give.
bool isTutorialDrawCard(std::string_view cardSID) {
  const auto lot = Lot::findOneBySID(kTutorialLot);
  if (!lot) return false;
  for (size_t g = 0; g < Lot::kGroups; ++g)
    for (const auto& card : lot->cardsOfGroup(g))
      if (card.key().view() == cardSID) return true;
  return false;
}

}  // namespace

bool dataController::enableToPlayGacha() const {
  return Me::my && Me::my->numOfCrystals() >= numOfCrystalsNeededToPlayGacha;
}
bool dataController::enableToPlayAreaGacha() const {
  return Me::my && Me::my->numOfCrystals() >= numOfCrystalsNeededToPlayAreaGacha;
}
bool dataController::enableToPlayKGacha() const {
  return Me::my && Me::my->credits() >= numOfCreditsNeededToPlayKGacha;
}
// Rounds down: at a price of 100, a player with 250 crystals can draw twice. Zero when nobody is
// signed in.
int dataController::timesEnableToPlayGacha() const {
  return Me::my ? static_cast<int>(std::floor(Me::my->numOfCrystals() / numOfCrystalsNeededToPlayGacha)) : 0;
}
int dataController::timesEnableToPlayAreaGacha() const {
  return Me::my ? static_cast<int>(std::floor(Me::my->numOfCrystals() / numOfCrystalsNeededToPlayAreaGacha)) : 0;
}
int dataController::timesEnableToPlayKGacha() const {
  return Me::my ? static_cast<int>(std::floor(Me::my->credits() / numOfCreditsNeededToPlayKGacha)) : 0;
}

// Returns the pending draw if its request is equal in every part, otherwise drops it and makes a
// new one. Callers must look at reported() before sending.
std::shared_ptr<CardDraw> dataController::drawFor(const CardDraw::Request& request) {
  if (pendingDraw_ && pendingDraw_->request() == request) {
    // Another call may have succeeded since the reply was lost; its reply
    // then holds the cards, and sending them again would not be a repeat.
    if (Me::my && pendingDraw_->isOwnedIn(Me::my->cardsOwned())) pendingDraw_->markReported();
    return pendingDraw_;
  }
  pendingDraw_.reset();
  auto draw = std::make_shared<CardDraw>(request);
  pendingDraw_ = draw;
  return draw;
}

// Marking comes first: if a picture then fails to load, the next equal call only loads the
// pictures again and doesn't pay a second time.
platform::Promise<std::vector<CardObject>> dataController::showDrawn(const std::shared_ptr<CardDraw>& draw) {
  draw->markReported();
  std::vector<platform::Promise<CardObject>> objects;
  const auto& cards = draw->cards();
  for (size_t i = 0; i < cards.size(); ++i) objects.push_back(getCardObject(cards[i], static_cast<double>(i)));
  auto* self = this;
  return platform::all(objects).then([self, draw](const std::vector<CardObject>& built) {
    // Another request may have replaced the pending draw while the pictures loaded; that one must
    // not be cleared.
    if (self->pendingDraw_ == draw) self->pendingDraw_.reset();
    return built;
  });
}

// Checks the input, fetches the draw, pays and shows the cards. Ten draws at a cost of 5 send an
// amount of 50. A payment other than CREDIT is charged as crystals.
platform::Promise<std::vector<CardObject>> dataController::playGacha(int n, const std::string& lotSID,
                                                                     const std::string& payment, double costPerDraw) {
  if (n < 1) throw platform::Error("契約の回数は1以上です: " + std::to_string(n));
  if (!Me::my) throw platform::Error("プレイヤーがログインしていません");
  const double amount = n * costPerDraw;
  // The payment is part of the key, so the same lot paid in credits and in crystals counts as two
  // different draws.
  auto draw = drawFor({"playGacha/" + payment, lotSID, n, 0, usernameOfMe()});
  if (draw->reported()) return showDrawn(draw);
  platform::Promise<void> report;
  try {
    report = payment == ItemName::CREDIT ? Me::my->playPremiumGacha(draw->owned(), amount)
                                         : Me::my->playFreeGacha(draw->owned(), amount);
  } catch (...) {
    // Nothing was sent: the next call draws anew.
    pendingDraw_.reset();
    throw;
  }
  auto* self = this;
  // If the report is rejected, the draw stays pending and unreported, and the same call sends the
  // same cards again.
  return report.then([self, draw] { return self->showDrawn(draw); });
}

platform::Promise<std::vector<CardObject>> dataController::playFreeGacha(int n, const std::string& lotSID) {
  return playGacha(n, lotSID, ItemName::CRYSTAL, numOfCrystalsNeededToPlayGacha);
}
platform::Promise<std::vector<CardObject>> dataController::playPremiumGacha(int n, const std::string& lotSID) {
  return playGacha(n, lotSID, ItemName::CREDIT, numOfCreditsNeededToPlayKGacha);
}
// Pays in crystals like playFreeGacha, but at the area price; the two are told apart by their lot.
platform::Promise<std::vector<CardObject>> dataController::playAreaGacha(int n, const std::string& lotSID) {
  return playGacha(n, lotSID, ItemName::CRYSTAL, numOfCrystalsNeededToPlayAreaGacha);
}

// Gives cards without payment. expInitial belongs to the request, so a repeat with another value
// is a new draw.
platform::Promise<std::vector<CardObject>> dataController::getCardItems(const std::string& lotSID, int n,
                                                                        double expInitial) {
  if (!Me::my) throw platform::Error("プレイヤーがログインしていません");
  auto draw = drawFor({"getCardItems", lotSID, n, expInitial, usernameOfMe()});
  if (draw->reported()) return showDrawn(draw);
  auto* self = this;
  return Me::my->makeCardsOwned2(draw->owned()).then([self, draw] { return self->showDrawn(draw); });
}

// Uses a draw of its own that never enters pendingDraw_ and sends nothing, so the player gains no
// cards and a pending draw is left alone.
platform::Promise<std::vector<CardObject>> dataController::pickAndGetCardObject(const std::string& lotSID, int n) {
  CardDraw draw({"pickAndGetCardObject", lotSID, n, 0, usernameOfMe()});
  std::vector<platform::Promise<CardObject>> objects;
  const auto& cards = draw.cards();
  for (size_t i = 0; i < cards.size(); ++i) objects.push_back(getCardObject(cards[i], static_cast<double>(i)));
  return platform::all(objects);
}

// Turns the leader of the main team into a card drawn from the tutorial lot and caches the result,
// after which further calls return the cached object.
platform::Promise<CardOwnedObject> dataController::tryGachaTutorial() {
  if (initialLeaderCache) return platform::Promise<CardOwnedObject>::resolved(*initialLeaderCache);
  if (!Me::my) throw platform::Error("プレイヤーがログインしていません");
  const auto leader = Me::my->leaderCardOfMainTeam();
  if (!leader) throw platform::Error("主力部隊にリーダーがいません");
  const std::string leaderID = leader->cardOwnedID();
  const CardDraw::Request request{"tryGachaTutorial", kTutorialLot, 1, 0, usernameOfMe()};
  auto* self = this;
  // Has to be worked out before drawFor, which would itself create a matching pending draw.
  const bool retrying = pendingDraw_ && pendingDraw_->request() == request;
  // A leader that is already a card of the tutorial lot means the draw took place earlier, so it
  // is shown without promoting it again. A pending draw takes the longer way instead, where
  // drawFor settles whether it went through.
  if (!retrying && isTutorialDrawCard(leader->cardSID())) {
    return getCardOwnedObjectByID(leaderID).then([self](const CardOwnedObject& object) {
      self->initialLeaderCache = object;
      return object;
    });
  }
  auto draw = drawFor(request);
  // Looks the card up by the ID it had before, as the promotion is applied to that owned card. The
  // draw is marked first, so a failed lookup doesn't lead to a second promotion.
  auto show = [self, draw, leaderID] {
    draw->markReported();
    return self->getCardOwnedObjectByID(leaderID).then([self, draw](const CardOwnedObject& object) {
      self->initialLeaderCache = object;
      if (self->pendingDraw_ == draw) self->pendingDraw_.reset();
      return object;
    });
  };
  if (draw->reported()) return show();
  platform::Promise<void> promotion;
  try {
    promotion = Me::my->evolveCard(leaderID, draw->cards().front()->staticID.str(), {}, 0);
  } catch (...) {
    // The exception came before a request was under way, so the next call may draw a different
    // card.
    pendingDraw_.reset();
    throw;
  }
  return promotion.then(show);
}

// All or nothing: one row without a banner or detail picture rejects the whole result. Compare
// getNewCommersKeepingPlaces.
platform::Promise<std::vector<dataController::NewCommerObject>> dataController::getNewCommers() const {
  using Result = std::vector<NewCommerObject>;
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  for (const auto& row : NewCommer::instances()) {
    const auto banner = row->imageOfBanner.row();
    const auto detail = row->imageOfCardDetail.row();
    if (!banner || !detail)
      return platform::Promise<Result>::rejected(platform::Error("新人のバナー画像がありません: " + row->staticID.str()));
    loads.push_back(banner->getBmpDataPromise());
    loads.push_back(detail->getBmpDataPromise());
  }
  return platform::all(loads).then([](const std::vector<std::shared_ptr<platform::BitmapData>>& bitmaps) {
    Result out;
    // Each row added its banner and then its detail picture, so entries 0 and 1 belong to the
    // first row, 2 and 3 to the second.
    for (size_t i = 0; i + 1 < bitmaps.size(); i += 2) out.push_back({bitmaps[i], bitmaps[i + 1]});
    return out;
  });
}

// Never drops a row: a picture that is missing or fails to load becomes a null bitmap, so the
// index of an entry still matches its row.
platform::Promise<std::vector<dataController::NewCommerObject>> dataController::getNewCommersKeepingPlaces() const {
  using Bitmap = std::shared_ptr<platform::BitmapData>;
  auto load = [](const std::shared_ptr<Image>& image) {
    if (!image) return platform::Promise<Bitmap>::resolved(nullptr);
    // A platform::Error can be thrown at once or arrive through the promise; both end as a null
    // bitmap.
    try {
      return image->getBmpDataPromise().otherwise([](const platform::Error&) { return Bitmap(); });
    } catch (const platform::Error&) {
      return platform::Promise<Bitmap>::resolved(nullptr);
    }
  };
  std::vector<platform::Promise<Bitmap>> loads;
  for (const auto& row : NewCommer::instances()) {
    loads.push_back(load(row->imageOfBanner.row()));
    loads.push_back(load(row->imageOfCardDetail.row()));
  }
  return platform::all(loads).then([](const std::vector<Bitmap>& bitmaps) {
    std::vector<NewCommerObject> out;
    for (size_t i = 0; i + 1 < bitmaps.size(); i += 2) out.push_back({bitmaps[i], bitmaps[i + 1]});
    return out;
  });
}

std::vector<dataController::AreaGachaSetting> dataController::getSettingsOfAreaGacha(int chapter) {
  std::vector<AreaGachaSetting> out;
  for (const auto& row : Chapter::instances()) {
    // Chapter 1 has no area lot. For chapter 3 the rows numbered 2 and 3 pass, giving
    // "gacha-area2" and "gacha-area3".
    if (!(row->number > 1 && row->number <= chapter)) continue;
    const int number = static_cast<int>(row->number);
    out.push_back({row->labelOfAreaGacha.str(), number, kAreaLotPrefix + std::to_string(number)});
  }
  return out;
}

std::string dataController::getMaxRarityContained(const std::vector<CardObject>& cards) {
  auto contain = [&cards](std::string_view rarity) {
    for (const auto& c : cards)
      if (c.title == rarity) return true;
    return false;
  };
  // The first match wins because the list runs from high to low: cards titled R and SR give "SR".
  // An empty list, or one with none of these titles, falls through to the default.
  for (const auto rarity : kRaritiesHighFirst)
    if (contain(rarity)) return std::string(rarity);
  return kRarityOfNone;
}

}  // namespace qwd
