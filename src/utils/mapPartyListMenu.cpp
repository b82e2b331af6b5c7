/*
 * Fetches the player's teams, shows one at a time in a picker over the page, and can make the
 * shown team the main one. The constructor starts the fetch and `open` builds the clips when it
 * succeeds; from then on `index_` is the state that paging, drawing and the final change share.
 * Drawing adds thumbnails, so `clearThumbs` has to run before a team is drawn again. `_prevPage`
 * ends the callback scope, and as `open` is reached from the constructor alone, a closed picker
 * does not open again: a new object is needed.
 */
#include "utils/mapPartyListMenu.h"

#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "utils/GameShell.h"
#include "utils/countText.h"

namespace qwd {

namespace {

constexpr std::string_view kPicker = "MapPartyListMenu";
constexpr std::string_view kCover = "blockLayer";

constexpr ChildUse kChildren[] = {
    {"num", ChildKind::Text},     {"leader", ChildKind::Text},   {"hp", ChildKind::Text},
    {"attack", ChildKind::Text},  {"defence", ChildKind::Text},  {"btn0.img", ChildKind::Container},
    {"btn1.img", ChildKind::Container}, {"btn2.img", ChildKind::Container}, {"btn3.img", ChildKind::Container},
    {"btn4.img", ChildKind::Container}, {"btn5.img", ChildKind::Container}, {"lv0", ChildKind::Text},
    {"lv1", ChildKind::Text},     {"lv2", ChildKind::Text},      {"lv3", ChildKind::Text},
    {"lv4", ChildKind::Text},     {"lv5", ChildKind::Text},      {"btn"},
    {"prevP"},                    {"nextP"},                     {"closeBtn"}};
}  // namespace

std::vector<SymbolUse> mapPartyListMenu::symbolUses() { return {{kPicker, kChildren}, {kCover}}; }

// Without a facade nothing is fetched and the picker stays closed. `library` and `game` are kept
// as a reference and a bare pointer, so both must outlive this object, and `page` must not be null
// by the time the teams arrive.
mapPartyListMenu::mapPartyListMenu(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                                   GameShell* game, dataController* facade, Reload reload,
                                   const platform::Library& library)
    : page_clip(std::move(page)), game_(game), reload_(std::move(reload)), library_(library), scope_(scope) {
  if (!facade) return;
  // A failed fetch of the teams leaves the picker unopened.
  facade->partyDataArray().then(scope_.guard([this](const std::vector<TeamList>& teams) { open(teams); }),
                                [](const platform::Error&) {});
}

// Also covers a picker whose teams are still on their way: the fetch callback holds a bare `this`,
// and ending the scope keeps it from running.
mapPartyListMenu::~mapPartyListMenu() { _prevPage(); }

void mapPartyListMenu::open(std::vector<TeamList> teams) {
  sound_.setSound();
  teams_ = std::move(teams);
  const double main = Me::my ? Me::my->teamsOwned().main : 0;
  // The main team's number is brought into range before it becomes an index: a negative one gives
  // 0, and one past the end gives the last page, so 8 becomes 5 when `lastIndex` is 5.
  index_ = std::min(static_cast<size_t>(main >= 0 ? main : 0), partyTeamSummary::lastIndex(teams_.size()));
  cover_ = library_.createAs<platform::DisplayObjectContainer>(kCover);
  page_clip->addChild(cover_);
  picker_ = library_.createAs<platform::DisplayObjectContainer>(kPicker);
  picker_->setPosition(15, 200);
  page_clip->addChild(picker_);
  for (int i = 0; i < static_cast<int>(partyTeamSummary::kSlots); ++i)
    picker_->child("btn" + std::to_string(i))->setMouseEnabled(false);
  scope_.on(*picker_->child("nextP"), platform::PointerEvent::CLICK,
                                       [this](platform::Event&) { page(+1); });
  scope_.on(*picker_->child("prevP"), platform::PointerEvent::CLICK,
                                       [this](platform::Event&) { page(-1); });
  scope_.on(*picker_->child("btn"), platform::PointerEvent::CLICK,
                                     [this](platform::Event&) { decide(); });
  scope_.on(*picker_->child("closeBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    sound_.setSound();
    _prevPage();
  });
  showTeam();
}

void mapPartyListMenu::showTeam() {
  static const TeamList kNone;
  // When the player holds no team at this index, an empty one is drawn: the texts are still filled
  // in and the loop below adds no thumbnail.
  const TeamList& team = index_ < teams_.size() ? teams_[index_] : kNone;
  const auto s = partyTeamSummary::of(index_, team, titles_);
  auto text = [&](const std::string& field, const std::string& value) {
    picker_->childAs<platform::TextField>(field)->setText(value);
  };
  text("num", s.num);
  text("leader", s.leader);
  text("hp", countText(s.hp, Rounding::None));
  text("attack", countText(s.attack, Rounding::None));
  text("defence", countText(s.defence, Rounding::None));
  pictures_ = std::make_unique<cardImgController>("thum_item", library_);
  for (size_t slot = 0; slot < partyTeamSummary::kSlots; ++slot) {
    // Written before the slot is tested, so that a slot the new team leaves empty does not keep
    // the level of the team shown before.
    text("lv" + std::to_string(slot), s.levels[slot]);
    if (slot >= team.size()) continue;
    auto holder = std::make_shared<platform::Sprite>();
    picker_->childAs<platform::DisplayObjectContainer>("btn" + std::to_string(slot) + ".img")->addChild(holder);
    thumbs_.push_back(holder);
    cardImgSource source = cardImgSource::fromCardObject(team[slot]);
    // A picture that cannot be composed leaves its slot empty.
    pictures_->addCardImg(holder, source).otherwise([](const platform::Error&) {});
  }
  picker_->child("prevP")->setVisible(index_ > 0);
  picker_->child("nextP")->setVisible(index_ < partyTeamSummary::lastIndex(teams_.size()));
}

void mapPartyListMenu::clearThumbs() {
  pictures_.reset();
  for (const auto& t : thumbs_) t->removeFromParent();
  thumbs_.clear();
}

void mapPartyListMenu::page(int step) {
  sound_.setSound();
  const size_t last = partyTeamSummary::lastIndex(teams_.size());
  // The arrows are hidden at both ends, but the bounds are tested here as well: `index_` is
  // unsigned, and a step back from 0 would wrap to a huge value.
  if (step > 0 && index_ >= last) return;
  if (step < 0 && index_ == 0) return;
  index_ = step > 0 ? index_ + 1 : index_ - 1;
  clearThumbs();
  showTeam();
}

void mapPartyListMenu::decide() {
  sound_.setSound();
  dialog_ = std::make_unique<commentUtil>(page_clip, game_);
  auto options = std::make_shared<DialogOptions>();
  // The team number is not captured: `change` reads `index_` when the action runs.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { change(); });
  dialog_->commentWindow(kQuestion, true, options);
}

// The picker closes only once the change has succeeded. On failure it stays open on the same team,
// so the player can decide again.
void mapPartyListMenu::change() {
  if (!Me::my) {
    if (game_) game_->loadingOut();
    return;
  }
  Me::my->setTeamAsMain(static_cast<double>(index_))
      .then(scope_.guard([this] {
              // The reload may drop the picker: take it first.
              Reload reload = reload_;
              _prevPage();
              if (reload) reload();
            }),
            scope_.guard([this](const platform::Error&) {
              if (game_) game_->loadingOut();
            }));
}

// Runs on the close button, after a successful change and from the destructor, so it may run twice
// or before anything was opened. The null tests and resets make a repeated call do nothing more to
// the clips.
void mapPartyListMenu::_prevPage() {
  clearThumbs();
  if (dialog_) dialog_->closeCommentWindow();
  dialog_.reset();
  scope_.end();
  if (picker_) picker_->removeFromParent();
  if (cover_) cover_->removeFromParent();
  picker_.reset();
  cover_.reset();
}

}  // namespace qwd
