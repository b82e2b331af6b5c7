/*
 * Builds the lobby at the end of a chain of asynchronous reads, each started from the success
 * callback of the one before: the player and record, the status and info line, then the number of
 * participants. Each read leaves its result in a member, so the lobby is put together in one go
 * with no further waiting. Choosing a trial or the competition then runs through one path: the
 * stamina gate picks a dialog, its answer spends the stamina, and only a completed payment changes
 * the page. The setting chosen reaches the next page through TempStore, which must be filled
 * before the page change is asked for.
 */
#include "view/under/game/game_training_room.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/failureReload.h"
#include "utils/staminaGate.h"
#include "utils/webViewer.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
// A dotted name reaches a child inside a child: "basecamp.title" is the caption within "basecamp".
// The code below looks these children up by the same strings, so a renamed child has to change in
// both places.
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"room", ChildKind::Container},
                              {"basecamp"},
                              {"basecamp.title", ChildKind::Text},
                              {"under", ChildKind::Container}};
constexpr ChildUse kHelp[] = {{"title", ChildKind::Text}};
constexpr ChildUse kPanel[] = {{"rankingDate", ChildKind::Text},
                               {"rank", ChildKind::Text},
                               {"rank2", ChildKind::Text},
                               {"rankingBtn"}};
constexpr ChildUse kTrial[] = {{"title", ChildKind::Text}, {"items", ChildKind::Text}, {"trainingBtn"}};
// The names must match the strings given to the library in buildLobby letter for letter, including
// the spelling "Traial".
constexpr SymbolUse kUses[] = {{"gameTrainingRoomPage", kPage},
                               {"TrainingRoomImg"},
                               {"trainingTraialTitle"},
                               {"trainingTraialHelp", kHelp},
                               {"trainingRoomtimeAttackBtn", kPanel},
                               {"rankingItems"},
                               {"trainingRoomBtn", kTrial},
                               {"clearPanel"}};
// The step is named after the method that failed, which is also the one the retry dialog calls
// again.
void logFailure(const char* step, const platform::Error& e) {
  platform::logLine(std::string("game_training_room: ") + step + " failed: " + platform::printableText(e.message()));
}
}  // namespace

std::span<const SymbolUse> game_training_room::symbolUses() { return kUses; }

// The order of the tests is the rule: a status of COVERED with trials still unfinished gives
// TrialsLeft, not Covered. A status that is neither of the two constants counts as Open once the
// trials are passed.
game_training_room::PanelState game_training_room::panelState(const std::string& status, bool allTrialsPassed) {
  if (status == CALCULATING) return PanelState::Calculating;
  if (!allTrialsPassed) return PanelState::TrialsLeft;
  if (status == COVERED) return PanelState::Covered;
  return PanelState::Open;
}

// The score rank decides for both texts, so a player without one sees NO_REC twice even if a combo
// rank is held. With score rank 12, combo rank 7 and 340 participants the pair is "S 12/340" and
// "M 7/340".
std::pair<std::string, std::string> game_training_room::rankTexts(const TrainingRecord::Rank& rank,
                                                                  double participants) {
  if (!rank.score || *rank.score == kUnranked) return {NO_REC, NO_REC};
  const std::string all = "/" + countText(participants, Rounding::None);
  const std::string combo = rank.combo ? countText(*rank.combo, Rounding::None) : countText(kUnranked, Rounding::None);
  return {"S " + countText(*rank.score, Rounding::None) + all, "M " + combo + all};
}

// The clip parameter has already been moved into the base when scene_ is built, so scene_ takes
// the base's members and not the parameters of the same meaning.
game_training_room::game_training_room(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      scene_(scope_, clip_, facade_, game_,
             {.room = "room", .sceneName = "training", .menuMark = 1, .dialogsOverMenus = false,
              .sceneComment = false, .menuAfterEvent = false}) {
  PageWiring::label(*clip_, "basecamp.title", BASECAMP);
}

game_training_room::~game_training_room() = default;

void game_training_room::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  scene_.showPicture("TrainingRoomImg");
  scene_.standOnMenu(facade_->currentPlaceObject());
  // The settings have to be in place before the chain starts, because buildLobby and the click
  // handlers read them from the member.
  settings_ = facade_->getTrainingSettings(CATEGORY);
  reloadPlayer();
}

// On success the record is taken from the player just loaded, so it cannot be read earlier;
// without a player an empty record is passed instead. A retry repeats this step and then carries
// on down the chain.
void game_training_room::reloadPlayer() {
  Me::reload().then(scope_.guard([this] {
                      record_ = facade_->getRecord(CATEGORY, Me::my ? Me::my->record() : platform::Record{});
                      readVolatile();
                    }),
                    scope_.guard([this](const platform::Error& e) {
                      logFailure("reloadPlayer", e);
                      game_.loadingOut(scope_.guard([this] { reloadPlayer(); }));
                    }));
}

void game_training_room::readVolatile() {
  facade_->getVolatileObject().then(scope_.guard([this](const platform::Value& row) {
                                      // Without a row the competition counts as being worked out.
                                      status_ = row.isRecord() ? row["trainingCompetitionStatus"].textOr("")
                                                               : std::string(CALCULATING);
                                      infoLine_ = row.isRecord() ? row["trainingInfoLine"].textOr("") : "";
                                      countParticipants();
                                    }),
                                    scope_.guard([this](const platform::Error& e) {
                                      logFailure("readVolatile", e);
                                      game_.loadingOut(scope_.guard([this] { readVolatile(); }));
                                    }));
}

// Last link of the chain. The lobby is built only from this success callback, so a failure in any
// of the three reads leaves the page without its buttons until a retry gets through.
void game_training_room::countParticipants() {
  dataController::getNumOfParticipants(CATEGORY).then(scope_.guard([this](double n) {
                                                        participants_ = n;
                                                        buildLobby();
                                                      }),
                                                      scope_.guard([this](const platform::Error& e) {
                                                        logFailure("countParticipants", e);
                                                        game_.loadingOut(
                                                            scope_.guard([this] { countParticipants(); }));
                                                      }));
}

// Expects settings_, record_, status_, infoLine_ and participants_ to be filled. Whatever is
// attached here, either to the room or to the page clip, must also go into added_ or trials_,
// since closeContents removes only what those two lists hold.
void game_training_room::buildLobby() {
  const auto& library = platform::Library::instance();
  auto room = clip_->childAs<platform::DisplayObjectContainer>("room");

  auto heading = library.create("trainingTraialTitle");
  heading->setPosition(30, 60);
  room->addChild(heading);
  added_.push_back(heading);

  auto help = library.createAs<platform::DisplayObjectContainer>("trainingTraialHelp");
  PageWiring::label(*help, "title", HELP);
  help->setPosition(30, 110);
  room->addChild(help);
  added_.push_back(help);
  scope_.on(*help, platform::PointerEvent::MOUSE_DOWN,
                   [this](platform::Event&) { openArticle(urlToTrainingGuide, HELP); });

  panel_ = library.createAs<platform::MovieClip>("trainingRoomtimeAttackBtn");
  panel_->setName("timeAttack");
  panel_->setPosition(50, 560);
  clip_->addChild(panel_);
  added_.push_back(panel_);
  panel_->childAs<platform::TextField>("rankingDate")->setText(infoLine_);
  const auto ranks = rankTexts(record_.rank, participants_);
  for (const char* name : {"rank", "rank2"}) panel_->child(name)->setMouseEnabled(false);
  panel_->childAs<platform::TextField>("rank")->setText(ranks.first);
  panel_->childAs<platform::TextField>("rank2")->setText(ranks.second);
  // Settings that bring no such check count as having all trials passed.
  const bool allPassed = settings_.isAllTrialsFinished ? settings_.isAllTrialsFinished() : true;
  // Without a competition the state is forced to Calculating. Covered and Open therefore imply
  // that settings_.competition holds a value, which is what lets the handlers below dereference it
  // without a test of their own.
  state_ = settings_.competition ? panelState(status_, allPassed) : PanelState::Calculating;
  if (state_ == PanelState::Calculating) panel_->gotoAndStop("off");
  else if (state_ == PanelState::TrialsLeft) panel_->setAlpha(0.5);
  else if (state_ == PanelState::Covered) panel_->gotoAndStop("rankingoff");
  auto rankingBtn = panel_->child("rankingBtn");
  // The ranking button lies inside the panel, so its clicks can bubble up to here; the target test
  // keeps them from starting the competition.
  scope_.on(*panel_, platform::PointerEvent::CLICK, [this, rankingBtn](platform::Event& e) {
    if (e.target() == rankingBtn.get()) return;
    if (state_ == PanelState::Covered || state_ == PanelState::Open) select(*settings_.competition);
  });
  scope_.on(*rankingBtn, platform::PointerEvent::CLICK, [this](platform::Event& e) {
    // Stopped before the state is tested, so that a click on the button while it is deaf does not
    // reach the panel either. This also covers a click whose target is a clip nested in the
    // button, which the panel's comparison would not recognise.
    e.stopPropagation();
    if (state_ != PanelState::Open) return;
    TempStore::setParamsForNextPage(platform::Record{
        {"setting", platform::Record{{"staticID", settings_.competition->staticID}, {"category", CATEGORY}}}});
    game_.autoPageChange(Pages::game_ranking, Transition::left);
  });

  auto rewards = library.create("rankingItems");
  rewards->setPosition(510, 560);
  clip_->addChild(rewards);
  added_.push_back(rewards);
  scope_.on(*rewards, platform::PointerEvent::MOUSE_DOWN,
                      [this](platform::Event&) { openArticle(urlToSpecialRewards, REWARDS); });

  scope_.on(*clip_->child("basecamp"), platform::PointerEvent::MOUSE_DOWN,
                                        [this](platform::Event&) { askBack(); });

  for (size_t i = 0; i < settings_.trials.size() && i < kTrialsShown; ++i) {
    const TrainingSetting& trial = settings_.trials[i];
    auto button = library.createAs<platform::DisplayObjectContainer>("trainingRoomBtn");
    button->setName("trial" + std::to_string(i));
    // The buttons stack downwards with a gap of 5. For a button 110 high the rows start at 190,
    // 305 and 420.
    button->setPosition(30, 190 + static_cast<double>(i) * (button->height() + 5));
    PageWiring::label(*button, "title", trial.tbnTitle + "(消費:ST" + countText(trial.st, Rounding::None) + ")");
    button->childAs<platform::TextField>("items")->setText(trial.itemsTitle);
    // A trial counts as cleared when its staticID is among the events the player has played; no
    // separate flag is kept for it.
    if (Me::my && Me::my->hasEventPlayed(trial.staticID)) {
      auto mark = library.create("clearPanel");
      mark->setRotation(-20);
      mark->setPosition(-25, 15);
      // The mark lies over the button and would otherwise take clicks meant for it. As a child of
      // the button it leaves together with it and needs no entry in added_.
      mark->setMouseEnabled(false);
      button->addChild(mark);
    }
    // The handler keeps the index and looks the trial up at the click, so settings_.trials must
    // not be replaced or shortened while the buttons are shown.
    scope_.on(*button->child("trainingBtn"), platform::PointerEvent::CLICK,
                                               [this, i](platform::Event&) {
                                                 select(settings_.trials[i]);
                                               });
    room->addChild(button);
    trials_.push_back(button);
  }
  scene_.runEvent();
}

// Shared by the trials and the competition. Nothing is spent here: the gate only compares the cost
// with the stamina and credits held now, and the dialog's action does the rest.
void game_training_room::select(const TrainingSetting& setting) {
  if (!Me::my) return;
  const auto ask = staminaGate::decide(setting.tbnTitle, setting.st, Me::my->stamina, Me::my->credits());
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  const std::string cost = countText(setting.st, Rounding::None);
  switch (ask.decision) {
    case staminaGate::Decision::Enter:
      options->size = commentUtil::BIG;
      options->height = 50;
      // The setting is captured by value because the dialog is answered after this call has
      // returned.
      options->action = scope_.guard([this, setting](const std::vector<DialogArg>&) { spend(setting); });
      scene_.comment().commentWindow(setting.tbnTitle + "に<br>挑戦しますか？<br>消費スタミナ : " + cost, true, options);
      return;
    case staminaGate::Decision::Refill:
      // A refill does not lead on into the training. The player stays in the room and chooses
      // again, and the gate then decides afresh with the new stamina. A refill that fails is
      // dropped without a message from here.
      options->size = commentUtil::BIG;
      options->height = -100;
      options->action = scope_.guard([this](const std::vector<DialogArg>&) {
        game_.stoneUsed().otherwise([](const platform::Error&) {});
      });
      scene_.comment().commentWindow(ask.text, true, options);
      return;
    case staminaGate::Decision::Short:
      scene_.comment().commentWindow("スタミナが足りません<br>消費スタミナ : " + cost, false, options);
      return;
  }
}

// Runs only from the dialog that select opens, and select returns early without a player. The page
// changes in the success callback, so the training page is not reached before the stamina is paid.
// Unlike the reads above, a failure is not answered by repeating the step, so this method does not
// send the payment twice.
void game_training_room::spend(const TrainingSetting& setting) {
  Me::my->consumeStamina(setting.st).then(scope_.guard([this, setting] {
              TempStore::setParamsForNextPage(platform::Record{
                  {"setting", platform::Record{{"staticID", setting.staticID}, {"category", setting.category}}}});
              game_.autoPageChange(Pages::game_training, Transition::left);
            }),
            scope_.guard([this](const platform::Error&) { showFailureAndReload(game_); }));
}

void game_training_room::askBack() {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 50;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { game_.autoPageChange(Pages::game_basecamp, Transition::right); });
  scene_.comment().commentWindow(BACK_QUESTION, true, options);
}

void game_training_room::openArticle(const std::string& address, const char* label) {
  // Tested first, so that no viewer is created for a page that cannot be opened.
  if (address.empty()) {
    webViewer::sayNotSet(scene_.comment(), label);
    return;
  }
  // Created at the first article and reused until the visit ends.
  if (!article_) article_ = std::make_unique<webViewer>(clip_, game_);
  article_->webView(address);
}

// Also works when the visit ends before the chain has finished, as the lists are then empty and
// article_ is null. The panel is taken off the stage through added_; resetting panel_ afterwards
// is what makes lobbyBuilt false again.
void game_training_room::closeContents() {
  scene_.close();
  if (article_) article_->closeWebView();
  article_.reset();
  for (auto& button : trials_) button->removeFromParent();
  trials_.clear();
  for (auto& shown : added_) shown->removeFromParent();
  added_.clear();
  panel_.reset();
}

}  // namespace qwd
