/*
 * Shows the player's teams as a sliding row of cards and lets the player choose the main team,
 * break a team up, or open a slot to change its member. Opening reads which team to show and loads
 * the teams; building makes the cards, the mask and the slider, whose move event then keeps the
 * shown index current. The buttons act on that index and not on a card of their own. Teams, cards
 * and picture holders are parallel lists, so one index must mean the same team in all three.
 */
#include "view/under/items/party_list.h"

#include <cmath>

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "cevent/SlideEvent.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/convertBmp.h"
#include "utils/countText.h"
#include "utils/leaderSpTitle.h"
#include "utils/partyTeamSummary.h"
#include "utils/slideBar.h"
#include "utils/soundUtil.h"
#include "view/under/items/itemsKit.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Event;
using platform::PointerEvent;

namespace {
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},         {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},   {"prevBtn", ChildKind::Clip},
                              {"prevBtn.btnText", ChildKind::Text}, {"selectBtn", ChildKind::Clip},
                              {"selectBtn.btnText", ChildKind::Text}, {"swich", ChildKind::Any}};
constexpr ChildUse kCard[] = {
    {"num", ChildKind::Text},        {"member", ChildKind::Text},     {"signature", ChildKind::Any},
    {"cost_title", ChildKind::Text}, {"at_title", ChildKind::Text},   {"def_title", ChildKind::Text},
    {"reader_title", ChildKind::Text}, {"hp_title", ChildKind::Text}, {"btnText", ChildKind::Text},
    {"ssa", ChildKind::Text},        {"sslv", ChildKind::Text},       {"leader", ChildKind::Text},
    {"lv0", ChildKind::Text},        {"lv1", ChildKind::Text},        {"lv2", ChildKind::Text},
    {"lv3", ChildKind::Text},        {"lv4", ChildKind::Text},        {"lv5", ChildKind::Text},
    {"cost0", ChildKind::Text},      {"cost1", ChildKind::Text},      {"cost2", ChildKind::Text},
    {"cost3", ChildKind::Text},      {"cost4", ChildKind::Text},      {"cost5", ChildKind::Text},
    {"btn0.img", ChildKind::Container}, {"btn1.img", ChildKind::Container}, {"btn2.img", ChildKind::Container},
    {"btn3.img", ChildKind::Container}, {"btn4.img", ChildKind::Container}, {"btn5.img", ChildKind::Container},
    {"cost", ChildKind::Text},       {"hp", ChildKind::Text},         {"attack", ChildKind::Text},
    {"defence", ChildKind::Text},    {"resetBtn", ChildKind::Any},    {"haken", ChildKind::Text},
    {"hakenBtn", ChildKind::Any}};
constexpr ChildUse kBanner[] = {{"title", ChildKind::Text}, {"num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"partyList", kPage}, {"party_list_btn", kCard}, {"leaderAdvantageMc", kBanner}};

void text(DisplayObjectContainer& card, const std::string& path, const std::string& value) {
  PageWiring::label(card, path, value);
}

double totalCost(const std::vector<CardOwnedObject>& team) {
  double sum = 0;
  for (const auto& m : team) sum += m.cost;
  return sum;
}
}  // namespace

std::span<const SymbolUse> party_list::symbolUses() { return kUses; }

party_list::party_list(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), sound_(std::make_unique<soundUtil>()) {}

party_list::~party_list() = default;

// The team number may arrive as a number or as text: 2.7 and "2" both give 2, and anything not
// finite or of another kind gives 0. It is made whole here because it later serves as an index;
// its range is checked once the teams are known.
void party_list::openContents() {
  const platform::Record params = TempStore::getParamsFromPrevPage();
  const platform::Value& n = params.get("party_num");
  shown_ = n.isNumber() && std::isfinite(n.asNumber()) ? std::floor(n.asNumber()) : 0;
  if (n.isText()) {
    const double t = platform::textToNumber(n.asText());
    shown_ = std::isfinite(t) ? std::floor(t) : 0;
  }
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "selectBtn.btnText", "主力に設定");
  // Must exist before the load, because filling the cards composes pictures through it.
  pictures_ = std::make_unique<cardImgController>("thum_item");
  if (!facade_) return;
  facade_->partyDataArray()
      .then(scope_.guard([this](const std::vector<std::vector<CardOwnedObject>>& teams) { build(teams); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("party_list", 1, "the teams failed: " + e.message());
              // The retry runs the whole opening again, not just the request.
              game_.loadingOut(scope_.guard([this] { openContents(); }));
            }))
      .done();
}

void party_list::build(std::vector<std::vector<CardOwnedObject>> teams) {
  teams_ = std::move(teams);
  // An empty list has to leave here: size() is unsigned, so size() - 1 would wrap to a huge upper
  // bound, and no card could be shown.
  if (teams_.empty()) return;
  // With three teams, a requested index of 5 becomes 2 and a negative one becomes 0.
  shown_ = std::clamp(shown_, 0.0, static_cast<double>(teams_.size() - 1));
  auto area = clip_->childAs<DisplayObjectContainer>("addArea");
  auto& lib = platform::Library::instance();
  double width = 0;
  for (size_t i = 0; i < teams_.size(); ++i) {
    auto card = lib.createAs<DisplayObjectContainer>("party_list_btn");
    card->setName("team" + std::to_string(i));
    width = card->width();
    // With a card width of 500 and a gap of 20, the cards start at 20, 540 and 1060.
    card->setPosition((width + kCardGap) * static_cast<double>(i) + kCardGap, 15);
    area->addChild(card);
    cards_.push_back(card);
    // Each card gets its own holder list in the same step, since fillCard indexes both lists by
    // team.
    holders_.emplace_back();
    text(*card, "num", std::to_string(i + 1));
    text(*card, "cost_title", "コスト:");
    text(*card, "at_title", "部隊攻撃力");
    text(*card, "def_title", "部隊防御力");
    text(*card, "reader_title", "隊長特性");
    text(*card, "hp_title", "合計HP");
    text(*card, "btnText", "リセットする");
    text(*card, "haken", "");
    card->child("hakenBtn")->setVisible(false);
    card->child("signature")->setVisible(false);
    card->child("signature")->setMouseEnabled(false);
    for (size_t s = 0; s < partyTeamSummary::kSlots; ++s) {
      auto btn = card->childAs<DisplayObjectContainer>("btn" + std::to_string(s));
      // The button takes the click as a whole, whatever child lies under the pointer.
      btn->setMouseChildren(false);
      // Only the slot is captured; the team is read from the shown index when the click comes,
      // which works because only the team in view can be tapped.
      scope_.on(*btn, PointerEvent::CLICK, [this, s](Event&) { openSlot(s); });
    }
    scope_.on(*card->child("resetBtn"), PointerEvent::CLICK, [this](Event&) { askReset(); });
    fillCard(i);
  }
  // The base reaches past the last card: three cards of 500 with gaps of 20 make it 1620 wide,
  // while the last card ends at 1560.
  area->child("base")->setWidth(static_cast<double>(teams_.size()) * (width + kCardGap + kCardGap));
  // Only the team in view shows; its neighbours wait beside the screen.
  mask_ = std::make_shared<platform::Shape>();
  mask_->graphics().beginFill(0xFFFFFF);
  mask_->graphics().drawRect(55, area->y(), width + 10, 600);
  clip_->addChild(mask_);
  area->setMask(mask_);
  markMain(shown_);
  slide_ = std::make_unique<slideBar>(clip_, area, width + kCardGap);
  scope_.on(*slide_, SlideEvent::SLIDE_MOVE, [this](Event& e) {
    moved(static_cast<const CustomEvent&>(e).data["num"].numberOr(0));
  });
  platform::Value memory(platform::Record{{"items", platform::Record{{"party_num", shown_}}}});
  slide_->setupItem(teams_.size(), memory, "party");
  scope_.on(*area, PointerEvent::MOUSE_DOWN, [this](Event& e) {
    // Closing resets the slider, so a press that arrives afterwards must find the pointer tested.
    if (slide_) slide_->MouseDown(static_cast<PointerEvent&>(e));
  });
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { back(); });
  PageWiring::button(scope_, *clip_, "selectBtn", [this] { askMain(); });
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  built_ = true;
  // Comes last, so that the banner is added above the cards.
  showLeaderBanner();
}

// Writes one team's figures and adds new picture holders. It does not blank the slots beyond the
// team's size or remove earlier holders, so refilling a card needs clearSlots first. A team of two
// fills slots 0 and 1 and leaves 2 to 5 alone.
void party_list::fillCard(size_t i) {
  auto& card = *cards_[i];
  const auto& team = teams_[i];
  leaderSpTitle titles;
  const auto s = partyTeamSummary::of(i, team, titles);
  text(card, "member", std::to_string(team.size()) + "/6");
  text(card, "leader", s.leader);
  // The first member supplies the skill texts, so an empty team needs blanks here instead of
  // reading team[0].
  text(card, "ssa", team.empty() ? "" : team[0].ssa_name);
  text(card, "sslv",
       team.empty() ? "" : countText(team[0].bslv, Rounding::None) + "/" + countText(team[0].bslvm, Rounding::None));
  text(card, "hp", countText(s.hp, Rounding::None));
  text(card, "attack", countText(s.attack, Rounding::None));
  text(card, "defence", countText(s.defence, Rounding::None));
  // Without a player object the capacity shows as 0.
  const double capacity = Me::my ? Me::my->capacityOfCost() : 0;
  text(card, "cost", countText(totalCost(team), Rounding::None) + "/" + countText(capacity, Rounding::None));
  auto& holders = holders_[i];
  // Two bounds: a short team stops at its last member, and a list longer than the card's slots is
  // cut off at the last slot.
  for (size_t slot = 0; slot < team.size() && slot < partyTeamSummary::kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    text(card, "lv" + n, s.levels[slot]);
    text(card, "cost" + n, "コスト:" + countText(team[slot].cost, Rounding::None));
    auto holder = itemsKit::holderIn(*card.childAs<DisplayObjectContainer>("btn" + n + ".img"));
    holders.push_back(holder);
    // A picture that cannot be composed leaves its slot without one.
    pictures_->addCardImg(holder, itemsKit::sourceOf(team[slot])).otherwise([](const platform::Error&) {});
  }
}

// Blanks the labels from the given slot on and detaches the pictures there. Holders are stored in
// slot order without gaps, so a holder's position is its slot.
void party_list::clearSlots(size_t team, size_t from) {
  auto& card = *cards_[team];
  for (size_t slot = from; slot < partyTeamSummary::kSlots; ++slot) {
    text(card, "lv" + std::to_string(slot), "");
    text(card, "cost" + std::to_string(slot), "");
  }
  auto& holders = holders_[team];
  for (size_t k = from; k < holders.size(); ++k) holders[k]->removeFromParent();
  // Shrinks only; resizing a shorter list up would fill it with null holders, which the loop above
  // would later dereference.
  if (holders.size() > from) holders.resize(from);
}

// Shows the mark on the one card whose index equals the value; a value matching no index hides it
// on all cards.
void party_list::markMain(double main) {
  for (size_t i = 0; i < cards_.size(); ++i) cards_[i]->child("signature")->setVisible(static_cast<double>(i) == main);
}

// The index changes at once, before the animation, so a button pressed meanwhile already acts on
// the new team. The clip dips to 818, waits and returns to 798, about 0.3 seconds in all.
void party_list::moved(double page) {
  shown_ = page;
  auto swich = clip_->child("swich");
  scope_.tween(*swich, platform::TweenVars().to("y", 818).time(0.1).transition("easeInQuint").onComplete(scope_.guard([this, swich] {
    scope_.tween(*swich, platform::TweenVars().to("y", 798).delay(0.1).time(0.1).transition("easeInQuint"));
  })));
}

void party_list::askMain() {
  sound_->setSound();
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    // The choice is noted before sending and cleared only on success, so after a failed send
    // back() still knows about it. The team is the one shown when the dialog is confirmed.
    chosen_ = shown_;
    setMain(shown_, false);
  });
  comment_->commentWindow(ASK_MAIN, true, options);
}

// With leave set, the page changes only after the server accepts the team; a failure keeps the
// player here.
void party_list::setMain(double team, bool leave) {
  if (!Me::my) return;
  Me::my->setTeamAsMain(team)
      .then(scope_.guard([this, leave] {
              chosen_.reset();
              // The mark follows the player data after the reply, not the number that was sent; a
              // value that is not finite falls back to the first team.
              const double main = Me::my ? Me::my->teamsOwned().main : 0;
              markMain(std::isfinite(main) ? main : 0);
              if (leave) game_.autoPageChange(Pages::my_items, Transition::right);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("party_list", 1, "team/setMain failed: " + e.message());
              game_.loadingOut(nullptr);
            }))
      .done();
}

void party_list::askReset() {
  sound_->setSound();
  // The team is fixed when the question is asked, unlike in askMain, so a slide before the answer
  // cannot redirect the reset to another team.
  const auto team = static_cast<size_t>(shown_);
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this, team](const std::vector<DialogArg>&) { breakup(team); });
  comment_->commentWindow(ASK_RESET, true, options);
}

// The local list follows the server only after success. A failure offers a retry for the same
// team.
void party_list::breakup(size_t team) {
  if (!Me::my || team >= teams_.size()) return;
  Me::my->breakupTeam(static_cast<double>(team))
      .then(scope_.guard([this, team] {
              // Keeps the first member: a team of five shrinks to one, and an empty team stays
              // empty.
              if (teams_[team].size() > 1) teams_[team].resize(1);
              // Clears from slot 0, including the member who stays, because fillCard adds a fresh
              // holder for that member and the old picture would remain beneath it.
              clearSlots(team, 0);
              fillCard(team);
            }),
            scope_.guard([this, team](const platform::Error& e) {
              Logger::log("party_list", 1, "team/breakup failed: " + e.message());
              game_.loadingOut(scope_.guard([this, team] { breakup(team); }));
            }))
      .done();
}

// The team goes out under "party_num", the same key that openContents reads.
void party_list::openSlot(size_t slot) {
  TempStore::setParamsForNextPage(platform::Record{
      {"select_item_type", "party"}, {"party_num", shown_}, {"party_box_num", static_cast<double>(slot)}});
  game_.autoPageChange(Pages::select_list, Transition::left);
}

// A confirmed choice that has not gone through and differs from the current main team is sent
// again first, and that call leaves the page on success. Otherwise the page changes at once.
void party_list::back() {
  if (chosen_ && Me::my && *chosen_ != Me::my->teamsOwned().main) return setMain(*chosen_, true);
  game_.autoPageChange(Pages::my_items, Transition::right);
}

// Announces the leader's bonus once. The flag is cleared only when there is something to show, so
// an empty team or a bonus without both texts leaves it set for a later opening.
void party_list::showLeaderBanner() {
  if (!TempStore::leaderSet || teams_.empty()) return;
  const auto& team = teams_[static_cast<size_t>(shown_)];
  if (team.empty()) return;
  const auto bonus = leaderSpTitle().leaderTitle(team[0]);
  if (bonus.size() < 2) return;
  TempStore::leaderSet = false;
  auto clip = platform::Library::instance().createAs<DisplayObjectContainer>("leaderAdvantageMc");
  PageWiring::label(*clip, "title", bonus[0]);
  PageWiring::label(*clip, "num", bonus[1]);
  bannerPicture_ = std::make_unique<convertBmp>();
  // The labels must be set before this, since the converted picture is what gets shown and
  // tweened, not the clip.
  auto picture = bannerPicture_->convertToBmp(clip);
  picture->setName("leaderAdvantageMc");
  picture->setMouseEnabled(false);
  picture->setPosition(0, 400);
  picture->setAlpha(0);
  clip_->addChild(picture);
  banner_ = picture;
  // Fades in over two seconds, then shrinks and fades out over one. The end width of 213.3 at x =
  // 213.3 keeps the banner centred on 320.
  scope_.tween(*picture, platform::TweenVars().to("alpha", 1).time(2).onComplete(scope_.guard([this, picture] {
    scope_.tween(*picture, platform::TweenVars()
                               .to("x", 213.3)
                               .to("y", 426.7)
                               .to("width", 213.3)
                               .to("height", 20)
                               .to("alpha", 0)
                               .time(1)
                               .onComplete(scope_.guard([this] {
                                 // Closing the page also clears the banner, hence the tests before
                                 // removing it.
                                 if (banner_) banner_->removeFromParent();
                                 banner_.reset();
                                 if (bannerPicture_) bannerPicture_->deleteBmp();
                               })));
  })));
}

// Can run before the teams have arrived, so whatever build creates is tested before use.
void party_list::closeContents() {
  for (auto& card : cards_) card->removeFromParent();
  cards_.clear();
  holders_.clear();
  if (pictures_) pictures_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  if (slide_) slide_->deleteBar();
  slide_.reset();
  if (banner_) banner_->removeFromParent();
  banner_.reset();
  if (bannerPicture_) bannerPicture_->deleteBmp();
  if (mask_) {
    // The area stays on the page clip after closing, so it must let go of the mask before the mask
    // is removed.
    clip_->childAs<DisplayObjectContainer>("addArea")->setMask(nullptr);
    mask_->removeFromParent();
  }
  mask_.reset();
  built_ = false;
}

}  // namespace qwd
