/*
 * Runs one battle from loading to leaving. openContents() reads the page's parameters and starts a
 * chain of requests for team, place, enemies and background that ends in placeFight();
 * afterPause() then opens the first turn. From there taps go through Action(), a timer closes the
 * tap window, and animation callbacks lead through the kill check, the enemies' turn and the
 * rotation of the cards to the next tap. turn_ decides what a press does, state_ holds the numbers
 * of the fight, and TempStore carries what outlives the page. leaving_ breaks the chain once the
 * field has been cleared.
 */
#include "view/under/game/battlePage.h"

#include <algorithm>
#include <cmath>

#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/ErrorNotifier.h"
#include "models/TempStore.h"
#include "models/consts/BattleVariables.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Config.h"
#include "models/statics/Battle.h"
#include "models/statics/Job.h"
#include "models/statics/Fortune.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/battle/BattleFighters.h"
#include "utils/battle/BattleSteps.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/gameGesture.h"
#include "utils/lifeAction.h"
#include "utils/lifeGaugeMath.h"
#include "utils/spAllAttackWindow.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"
#include "utils/battle/StatusRules.h"
#include "utils/battle/poisonChecker.h"
#include "utils/battleAnimationController.h"
#include "utils/cardImgController.h"
#include "utils/stepupNumWindow.h"
#include "utils/treasureBoxController.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/battleExits.h"
#include "view/under/game/battleVictory.h"
#include "view/under/items/itemsKit.h"
#include "platform/display/Event.h"

namespace qwd {

namespace {

using platform::TweenVars;

constexpr std::string_view kStates[] = {"normal", "attention", "denger"};
constexpr std::string_view kQuitFrames[] = {"out", "block"};
constexpr std::string_view kOnOff[] = {"on", "off"};
constexpr std::string_view kStart[] = {"start"};
// Children of the page clip that the code below looks up by path, with the kind expected of them
// and, for some, frame labels. A child renamed in the clip has to be renamed here and in the
// child() calls.
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text},          {"stagename", ChildKind::Text},
    {"prevBtn", ChildKind::Clip, kQuitFrames}, {"prevBtn.title", ChildKind::Text},
    {"treasure", ChildKind::Clip, kStart}, {"monsterMc", ChildKind::Container},
    {"thumLayer", ChildKind::Container},      {"back", ChildKind::Container},
    {"momc", ChildKind::Clip, kStates},  {"mylife", ChildKind::Clip, kStates},
    {"mylife.gauge", ChildKind::Clip},   {"mylife.num", ChildKind::Text},
    {"poison", ChildKind::Clip},         {"poison.type", ChildKind::Clip},
    {"poison.strong", ChildKind::Clip},  {"para", ChildKind::Clip},
    {"para.type", ChildKind::Clip},      {"para.strong", ChildKind::Clip},
    {"sp_all", ChildKind::Clip, kOnOff}, {"attnum", ChildKind::Text},
    {"defnum", ChildKind::Text},         {"damageMc", ChildKind::Clip, kStart},
    {"attLayer", ChildKind::Container},  {"atCounter", ChildKind::Any},
    {"shCounter", ChildKind::Any},
};
// The counters that fade with the battle items at the battle's end.
constexpr const char* kCounters[] = {"attnum", "defnum", "shCounter", "atCounter"};
constexpr double kItemsFadeSeconds = 1;
// Delay between one thumbnail's fade and the next: with four cards the last fade starts at 0.3 s
// and ends at 1.3 s.
constexpr double kThumbnailStaggerSeconds = 0.1;
constexpr ChildUse kSpBar[] = {{"gauge", ChildKind::Clip, kOnOff}, {"back", ChildKind::Clip, kOnOff}};
constexpr ChildUse kEnGauge[] = {{"gauge", ChildKind::Clip}, {"element", ChildKind::Container}};
constexpr ChildUse kMark[] = {{"type", ChildKind::Clip}, {"strong", ChildKind::Clip}};
constexpr ChildUse kHit[] = {{"num", ChildKind::Text}};
constexpr ChildUse kBanner[] = {{"stepupNum.title", ChildKind::Text}, {"stepupNum.num", ChildKind::Text}};
constexpr ChildUse kHunter[] = {{"m0", ChildKind::Clip}, {"m1", ChildKind::Clip}, {"m2", ChildKind::Clip},
                                {"m3", ChildKind::Clip}, {"m4", ChildKind::Clip}, {"m5", ChildKind::Clip},
                                {"y0", ChildKind::Clip}, {"y1", ChildKind::Clip}, {"y2", ChildKind::Clip},
                                {"y3", ChildKind::Clip}, {"y4", ChildKind::Clip}, {"y5", ChildKind::Clip}};
constexpr ChildUse kSpIcon[] = {{"up", ChildKind::Any}, {"down", ChildKind::Any}, {"num", ChildKind::Text}};
constexpr std::string_view kAttBtn[] = {"on", "off", "spAll"};
constexpr ChildUse kSpPanel[] = {{"attBtn", ChildKind::Clip, kAttBtn}};
constexpr ChildUse kSpBanner[] = {{"titleMc1.title", ChildKind::Text}, {"titleMc2.title", ChildKind::Text},
                                  {"titleMc3.title", ChildKind::Text}};
constexpr ChildUse kChainMovie[] = {{"img", ChildKind::Container}};
// Library symbols used beside the page clip, the same for both variants. Attack movies named by
// card or enemy data are not listed, but battleMotionMc, their fallback in motion(), is.
constexpr SymbolUse kUses[] = {
    {"battleAtBtn", {}},      {"battleDefBtn", {}},   {"autoModeMc", {}},
    {"myBCardFront", {}},       {"myBCardFriend", {}},    {"myBCardBack", {}},    {"spSingleBar", kSpBar},
    {"enLifeGauge", kEnGauge},  {"mark_fire", {}},        {"mark_water", {}},     {"mark_earth", {}},
    {"mark_window", {}},        {"mark_light", {}},       {"mark_dark", {}},      {"mark_none", {}},
    {"poison_mark", kMark},     {"mgField", {}},          {"hitMc", kHit},        {"hunterPointLayer", kHunter},
    {"battleMotionMc", {}},     {"stepupNumMc", kBanner},
    {"all_sp_icon", kSpIcon},   {"spAttackLayer", kSpPanel}, {"spAllAttackTitleMc", kSpBanner},
    {"chainGestureMc", kChainMovie},
};

// Replaces an absent number, held as NaN, before it enters a chance or an index. NaN makes
// ordinary comparisons false, so a range test on it would not behave as it reads.
double valueOr(double v, double fallback) { return std::isnan(v) ? fallback : v; }

// Does nothing when the child is null or is no text field, because the cast then gives null.
void setText(const std::shared_ptr<platform::DisplayObject>& o, const std::string& text) {
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(o)) t->setText(text);
}

void gotoFrame(const std::shared_ptr<platform::DisplayObject>& o, std::string_view label) {
  if (auto m = std::dynamic_pointer_cast<platform::MovieClip>(o)) m->gotoAndStop(label);
}

// Keeps the frame inside the clip: on a clip of 5 frames, 7 becomes 5 and 0 becomes 1. The inner
// max keeps the upper bound at 1 even for a clip that reports no frames, as clamp needs an ordered
// range.
void gotoFrame(const std::shared_ptr<platform::DisplayObject>& o, int frame) {
  if (auto m = std::dynamic_pointer_cast<platform::MovieClip>(o))
    m->gotoAndStop(std::clamp(frame, 1, std::max(1, m->totalFrames())));
}

}  // namespace

// Builds both lists once, on the first call, and keeps them as statics, so the returned span stays
// valid after the call. Any name other than the story variant's page clip gets the quest list.
std::span<const SymbolUse> battlePage::symbolUsesOf(std::string_view pageClip) {
  const auto build = [](std::string_view clip) {
    std::vector<SymbolUse> uses{{clip, kPage}};
    uses.insert(uses.end(), std::begin(kUses), std::end(kUses));
    return uses;
  };
  static const std::vector<SymbolUse> quest = build(BattleVariant::quest().pageClip);
  static const std::vector<SymbolUse> story = build(BattleVariant::story().pageClip);
  return pageClip == BattleVariant::story().pageClip ? story : quest;
}

battlePage::battlePage(Clip clip, dataController* facade, PageShell& game, const BattleVariant& variant)
    : PageController(std::move(clip), facade, game), variant_(variant) {
  comment_util = std::make_unique<commentUtil>(clip_, &game_);
  taskProcessor = std::make_unique<TaskProcessor>(*facade_, game_);
  setText(child("prevBtn.title"), std::string(variant_.quitTitle));
  BAC = std::make_unique<battleAnimationController>(
      std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("attLayer")));
  // Blocked until afterPause() has finished the opening fade. exits_, which answers the button, is
  // made in openContents() and does not exist yet.
  gotoFrame(child("prevBtn"), "block");
  child("prevBtn")->setMouseEnabled(false);
}

// Defined here, where the helper types that the page owns through unique_ptr are complete.
battlePage::~battlePage() = default;

std::shared_ptr<platform::DisplayObject> battlePage::child(std::string_view path) const {
  return clip_->child(std::string(path));
}

void battlePage::title(const std::string& html) {
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("title"))) t->setHtmlText(html);
}

// An empty name stands for a record without that sound and leaves the player as it is.
void battlePage::playSound(const std::string& name) {
  if (!name.empty()) sound_.setSoundByName(name);
}

// Makes an attack or guard movie by name and falls back to battleMotionMc when the name is empty
// or the library lacks it, so a gap in the data does not stop the turn. The movie takes no
// presses, which would otherwise be kept from the tap area.
std::shared_ptr<platform::MovieClip> battlePage::motion(const std::string& name) const {
  const auto& library = platform::Library::instance();
  auto m = library.createAs<platform::MovieClip>(!name.empty() && library.has(name) ? name : "battleMotionMc");
  m->setMouseEnabled(false);
  m->setMouseChildren(false);
  return m;
}

// ---- set-up ------------------------------------------------------------

void battlePage::addMgField() {
  // Used by the revive's heal, which hands it to la->healing(). Until then it lies in momc at
  // alpha 0.
  mg_ = platform::Library::instance().createAs<platform::MovieClip>("mgField");
  mg_->setPosition(70, 465);
  mg_->setAlpha(0);
  mg_->setMouseEnabled(false);
  std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("momc"))->addChild(mg_);
}

void battlePage::addMgFieldEn() {
  mge_ = platform::Library::instance().createAs<platform::MovieClip>("mgField");
  mge_->setPosition(70, 365);
  // Two thirds of its own height, for the enemies' healing; enAttackType() hands this clip to
  // la->enhealing().
  mge_->setHeight(mge_->height() / 1.5);
  mge_->setAlpha(0);
  mge_->setMouseEnabled(false);
  std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("monsterMc"))->addChild(mge_);
}

// Puts the reused page clip into its starting state, creates the helpers and signs, and starts
// loading. Nothing can be tapped for the fight yet: the gesture area is made in afterPause().
void battlePage::openContents() {
  const platform::Record args = TempStore::getParamsFromPrevPage();
  child("poison")->setVisible(false);
  child("para")->setVisible(false);
  gotoFrame(child("sp_all"), "on");
  child("treasure")->setVisible(TempStore::stock.isStocked());
  title("");
  child("monsterMc")->setAlpha(0);
  // The layer's resting height. won() moves the layer down as it fades, and closeContents() puts
  // it back from here.
  moy_ = child("monsterMc")->y();
  setText(child("attnum"), "");
  setText(child("defnum"), "");
  resetBattleItems();
  // The hit flash rests on its first frame and goes back there once it has
  // played from "start" to its last frame.
  if (auto flash = std::dynamic_pointer_cast<platform::MovieClip>(child("damageMc"))) {
    flash->gotoAndStop(1);
    // The script holds the clip weakly, since a strong pointer in a script attached to the clip
    // itself could keep the clip alive for good.
    scope_.own(flash->attachFrameScript(1, [flash = std::weak_ptr(flash)] {
      if (auto f = flash.lock()) f->stop();
    }));
  }
  // Movies and enemies only show: presses go to the tap area and the target zones.
  for (const char* layer : {"attLayer", "monsterMc"})
    std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child(layer))->setMouseChildren(false);

  la = std::make_unique<lifeAction>(clip_, 400, 200);
  auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("thumLayer"));
  banner_ = std::make_unique<stepupNumWindow>(layer);
  const auto& library = platform::Library::instance();
  addMgField();
  addMgFieldEn();
  atSign_ = library.createAs<platform::MovieClip>("battleAtBtn");
  atSign_->setPosition(30, 140);
  defSign_ = library.createAs<platform::MovieClip>("battleDefBtn");
  defSign_->setPosition(30, 140);
  defSign_->setVisible(false);
  autoSign_ = library.createAs<platform::MovieClip>("autoModeMc");
  autoSign_->setName("autoSign");
  // Places the sign by its own width: at the right edge a sign 100 wide starts 115 before the
  // layout's end and leaves a margin of 15. Otherwise it is centred and 22 lower.
  if (variant_.autoSign == BattleVariant::AutoSign::RightEdge)
    autoSign_->setPosition(lifeAction::kLayoutWidth - (autoSign_->width() + 15), 140);
  else
    autoSign_->setPosition((lifeAction::kLayoutWidth - autoSign_->width()) / 2, 162);
  autoSign_->setVisible(false);
  for (const auto& o : {atSign_, defSign_, autoSign_}) {
    o->setMouseEnabled(false);
    layer->addChild(o);
  }

  std::string party;
  if (args.has("partySIDOfEnemy")) party = args.get("partySIDOfEnemy").textOr("");
  party_ = party;
  battleToGo_ = args.get("battleToGo").textOr("");
  eventToFinish_ = args.get("eventToFinishAfterBattle").textOr("");
  sceneName_ = args.get("sceneNameToGoBack").textOr("");
  // Comes after the parameters have been read, because it copies sceneName_ into the exits and
  // tests eventToFinish_. It comes before loadTeam(), so the ends exist before any fight can reach
  // them.
  makeEnds();
  loadTeam();
}

// Loads the team, then the place, then the enemies. A variant that fights the first party of a
// record goes to loadFight(). Otherwise the current quest place is built, and its party is either
// the one named in the parameters or the one drawn by chooseParty(). A failed team request can be
// tried again, while later failures on the quest road end in refuse().
void battlePage::loadTeam() {
  const std::string party = party_;
  facade_->getMyTeamArrayWithLeaderOfPartner().then(
      scope_.guard([this, party](const dataController::TeamList& team) {
        myTeamArray = team;
        if (variant_.enemies == BattleVariant::Enemies::FirstOfRecord) return loadFight();
        // The place lookup reports its failure by throwing, so it is turned into the same refusal
        // dialog as a failed promise.
        try {
          questObject = facade_->currentPlaceObject();
          boss_ = BattleSetUp::bossBattle(questObject.mission.size(), TempStore::mission_num,
                                          TempStore::mission_task);
          setText(child("stagename"), questObject.name_id);
        } catch (const platform::Error& e) {
          refuse(e.message());
          return;
        }
        questObject.build().then(scope_.guard([this, party] {
          if (!party.empty()) {
            const auto row = PartyOfEnemy::fromDic(party);
            if (!row) return refuse("battle set-up: no enemy party \"" + party + "\"");
            // The drop comes from the named party's own row and is kept in fortuneOfDrop_ until
            // won() hands it to the victory.
            fortuneOfDrop_ = row->fortune.row();
            facade_->getEntry(*row).then(
                scope_.guard([this](const std::vector<std::shared_ptr<EnemyEntry>>& e) { startFight(e); }),
                scope_.guard([this](const platform::Error& e) { refuse(e.message()); }));
            return;
          }
          chooseParty();
        }),
                                 scope_.guard([this](const platform::Error& e) { refuse(e.message()); }));
      }),
      scope_.guard([this](const platform::Error&) { game_.loadingOut([this] { loadTeam(); }); }));
}

// Prepares the fight from a battle record instead of the quest's progress. A missing record, no
// place, an empty party or one above kMaxEnemies is refused before any picture is requested,
// because trying again would not change them.
void battlePage::loadFight() {
  const auto battle = Battle::fromDic(battleToGo_);
  if (!battle) return refuse("battle set-up: no battle record \"" + battleToGo_ + "\"");
  auto place = facade_->currentPlaceObjectForBattle(battle.get());
  if (!place) return refuse("battle set-up: the player stands at no place");
  questObject = std::move(*place);
  setText(child("stagename"), questObject.name_id);
  const size_t enemies = questObject.boss.party.size();
  if (enemies == 0) return refuse("battle set-up: the battle record's first enemy party is empty");
  if (enemies > kMaxEnemies)
    return refuse("battle set-up: the battle record's first enemy party holds " + std::to_string(enemies) +
                  " enemies, more than " + std::to_string(kMaxEnemies));
  // The enemies' pictures come from the resource server: a failure is offered again.
  questObject.build().then(scope_.guard([this] { chooseRecordParty(); }),
                           scope_.guard([this](const platform::Error& e) {
                             Logger::log("battlePage", 1, "enemy pictures: " + e.message());
                             // Runs the whole step again, so the place object, which may be half
                             // built, is made afresh.
                             game_.loadingOut(scope_.guard([this] { loadFight(); }));
                           }));
}

// The party lists positions in boss.entry, and a position past its end is skipped: with 3 entries,
// a party of 0, 2, 5 brings entries 0 and 2. The same rule holds in chooseParty().
void battlePage::chooseRecordParty() {
  std::vector<std::shared_ptr<EnemyEntry>> enemies;
  for (size_t i : questObject.boss.party)
    if (i < questObject.boss.entry.size()) enemies.push_back(questObject.boss.entry[i]);
  if (questObject.boss.partyOfEnemy) fortuneOfDrop_ = questObject.boss.partyOfEnemy->fortune.row();
  startFight(std::move(enemies));
}

void battlePage::chooseParty() {
  std::vector<std::shared_ptr<EnemyEntry>> enemies;
  if (boss_) {
    for (size_t i : questObject.boss.party)
      if (i < questObject.boss.entry.size()) enemies.push_back(questObject.boss.entry[i]);
    // The first clear of a point has a drop of its own, which goes before the drop of the boss
    // party.
    if (BattleSetUp::firstClearDrop(facade_->isPointCleared(questObject.staticID), questObject.label))
      fortuneOfDrop_ = questObject.fortuneForFirstBoss;
    else if (questObject.boss.partyOfEnemy) fortuneOfDrop_ = questObject.boss.partyOfEnemy->fortune.row();
  } else {
    // A negative mission number counts as floor 0. A floor past the list or without parties is
    // refused, as there would be nothing to draw from.
    const auto floor = static_cast<size_t>(std::max(0, TempStore::mission_num));
    if (floor >= questObject.monsters.size() || questObject.monsters[floor].party.empty())
      return refuse("battle set-up: the floor has no enemy party");
    const auto& group = questObject.monsters[floor];
    // Draws one party of the floor. The same position then picks the drop row, so group.party and
    // group.partiesOfEnemy have to stay in step.
    const size_t pick = BattleSetUp::drawnParty(random_.next(), group.party.size());
    for (size_t i : group.party[pick])
      if (i < group.entry.size()) enemies.push_back(group.entry[i]);
    // A party without a row of its own leaves fortuneOfDrop_ as it was.
    if (pick < group.partiesOfEnemy.size() && group.partiesOfEnemy[pick])
      fortuneOfDrop_ = group.partiesOfEnemy[pick]->fortune.row();
  }
  startFight(std::move(enemies));
}

// Turns cards and enemy entries into fighters and creates state_ from them. The order is kept, so
// a position in monsterParty is also the position in state_.enemies; the rest of the page uses
// this party index to go from a clip to its enemy.
void battlePage::startFight(std::vector<std::shared_ptr<EnemyEntry>> enemies) {
  monsterParty = std::move(enemies);
  std::vector<BattleFighter> team, foes;
  for (const auto& card : myTeamArray) team.push_back(BattleFighters::fromCard(card));
  for (const auto& e : monsterParty) {
    // A null entry is refused here, so the later code can dereference the members of monsterParty
    // without a test.
    if (!e) return refuse("battle set-up: an enemy of the party is missing");
    foes.push_back(BattleFighters::fromEnemy(*e));
  }
  const double maxHp = Me::my ? Me::my->totalHpOfOwnedCardsInMainTeam() : 0;
  const double hp = BattleSetUp::startHp(variant_, TempStore::myHp, maxHp);
  const std::vector<double> sp = BattleSetUp::startSp(variant_, TempStore::spArray, team.size());
  try {
    state_ = BattleState::create(std::move(team), std::move(foes), hp, maxHp,
                                 BattleFighters::ailmentOf(TempStore::poison), sp);
  } catch (const platform::Error& e) {
    return refuse(e.message());
  }
  // The life that state_ accepted goes back to the run state, because showLife() and the damage
  // steps read TempStore::myHp.
  TempStore::myHp = state_.partyHp;
  // When the variant does not take SP from the run state, the array still holds another battle's
  // values and is replaced by the starting ones.
  if (!variant_.spFromRunState) TempStore::spArray = sp;
  showLife();
  showPartyPoison();
  reportEnemies();
}

// The battle goes on only after the encounter has been saved; a failure is offered again and
// nothing of the fight is placed meanwhile.
void battlePage::reportEnemies() {
  std::vector<EnemyEntry> met;
  for (const auto& e : monsterParty) met.push_back(*e);
  facade_->saveEnemiesEncountered(met).then(scope_.guard([this] { showBackground(); }),
                                            scope_.guard([this](const platform::Error&) {
                                              game_.loadingOut([this] { reportEnemies(); });
                                            }));
}

// Loads the picture behind the enemies and leads to placeFight() with or without one. For a
// record's battle a failed request is offered again; on the quest road it is only logged and the
// fight starts on an empty background.
void battlePage::showBackground() {
  const auto show = [this](const std::shared_ptr<platform::BitmapData>& picture) {
    background_ = std::make_shared<platform::Bitmap>(picture);
    background_->setMouseEnabled(false);
    std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("back"))->addChild(background_);
  };
  if (variant_.background == BattleVariant::Background::FirstOfRecord) {
    if (questObject.mission.empty()) return placeFight();
    questObject.mission.front().getBackgrounds().then(
        scope_.guard([this, show](const std::vector<std::shared_ptr<platform::BitmapData>>& pictures) {
          if (pictures.empty() || !pictures.front()) Logger::log("battlePage", 1, "the battle record names no background");
          else show(pictures.front());
          placeFight();
        }),
        scope_.guard([this](const platform::Error& e) {
          Logger::log("battlePage", 1, "background: " + e.message());
          game_.loadingOut(scope_.guard([this] { showBackground(); }));
        }));
    return;
  }
  const double reached = Me::my ? valueOr(Me::my->getMissionNum(questObject.staticID), 0) : 0;
  // The mission reached may lie past the list, for instance 5 with 5 missions, whose last index is
  // 4. The fight then starts without a picture.
  if (reached < 0 || reached >= static_cast<double>(questObject.mission.size())) return placeFight();
  questObject.mission[static_cast<size_t>(reached)].getBackgrounds().then(
      scope_.guard([this, show](const std::vector<std::shared_ptr<platform::BitmapData>>& pictures) {
        // Takes the picture chosen for this run, or the first when none was chosen. An index
        // outside the list or an empty picture shows nothing.
        const double index = TempStore::back_images_num.value_or(0);
        if (index >= 0 && index < static_cast<double>(pictures.size()) && pictures[static_cast<size_t>(index)])
          show(pictures[static_cast<size_t>(index)]);
        placeFight();
      }),
      scope_.guard([this](const platform::Error& e) {
        Logger::log("battlePage", 1, "no background: " + e.message());
        placeFight();
      }));
}

// Reached once the requests are done; puts cards and enemies on the page and starts the sound. The
// controls follow after the pause.
void battlePage::placeFight() {
  buildThumbnails();
  buildEnemies();
  // A boss with music of its own uses it, and any other battle takes the place's battle music. The
  // next line lets the variant's music replace either.
  std::string music = boss_ && !questObject.boss.sound.empty() ? questObject.boss.sound : questObject.battle_sound;
  if (!variant_.music.empty()) music = variant_.music;
  playSound(questObject.first_contact_se);
  // The music rises from silence.
  if (!music.empty()) game_.setUpSoundByName(music, 0.8);
  scope_.setTimeout(kPauseMs, [this] { afterPause(); });
}

// Ends a set-up that cannot give a fight: logs the reason, shows it, and leaves the page on the
// tap. Callers return right after it, so no later set-up step runs.
void battlePage::refuse(const std::string& why) {
  Logger::log("battlePage", 1, why);
  ErrorNotifier::showDialogAndCallBackByTap(why, false, scope_.guard([this] {
    if (variant_.road == BattleVariant::Road::Story) return backToScene();
    game_.autoPageChange(Pages::game_dungeons);
  }));
}

// The menus and the item box come back before the page change, as there is no exit step in a
// refused battle to restore them.
void battlePage::backToScene() {
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  game_.autoPageChange(battleExits::scenePage(sceneName_));
}

// Makes one framed thumbnail for each card. thumMcArray and spMcArray are indexed by the card's
// starting position and do not rotate with the team; setThum() finds them again through the
// member's num.
void battlePage::buildThumbnails() {
  auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("thumLayer"));
  const auto& library = platform::Library::instance();
  const size_t n = myTeamArray.size();
  thumMcArray.assign(n, nullptr);
  spMcArray.assign(n, nullptr);
  thumComposer_ = std::make_unique<cardImgController>("thum_battle");
  const auto targets = BattleVariables::thumTArrayBase(nullptr)[n];
  // The table gives the order in which the cards are added, and a later child lies above an
  // earlier one. The place and size come from targets, by the card's own index.
  for (int index : BattleVariables::thumAddArrayBase[n]) {
    const auto& card = myTeamArray[index];
    // The pos flag is tested first, so a partner card standing in front gets the front frame. The
    // friend frame is used only where the variant has it.
    const char* frame = card.pos.value_or(false)                          ? "myBCardFront"
                        : card.isPartner() && variant_.partnerFrame ? "myBCardFriend"
                                                                    : "myBCardBack";
    auto thumb = library.createAs<platform::MovieClip>(frame);
    const auto& t = targets[index];
    thumb->setPosition(t.x, t.y);
    thumb->setWidth(t.width);
    thumb->setHeight(t.height);
    thumb->setMouseEnabled(false);
    layer->addChild(thumb);
    thumMcArray[index] = thumb;
    // The SP bar lies on the card's picture once it has loaded.
    thumComposer_->addCardImg(thumb, itemsKit::sourceOf(card))
        .then(scope_.guard([this, index, thumb] { addSpBar(index, thumb); }),
              scope_.guard([this, index, thumb](const platform::Error& e) {
                Logger::log("battlePage", 1, "a card picture: " + e.message());
                addSpBar(index, thumb);
              }));
  }
  // The signs lie above the cards.
  for (const auto& o : {atSign_, defSign_, autoSign_}) layer->addChild(o);
}

// Runs when the picture has loaded or failed, which may be long after the thumbnail was made. If
// the thumbnail has been released or replaced by then, the slot no longer holds it and no bar is
// added.
void battlePage::addSpBar(int index, const std::shared_ptr<platform::MovieClip>& thumb) {
  if (static_cast<size_t>(index) >= thumMcArray.size() || thumMcArray[index] != thumb) return;
  auto bar = platform::Library::instance().createAs<platform::MovieClip>("spSingleBar");
  bar->setPosition(15, 170);
  thumb->addChild(bar);
  spMcArray[index] = bar;
  double sp = 0;
  // Searches by num, because the team may have rotated before the picture arrived.
  for (const auto& m : state_.team)
    if (m.num == index) sp = m.sp;
  // The SP value is used directly as the width of the bar, so 40 SP draw a bar 40 wide.
  bar->child("gauge")->setWidth(sp);
  gotoFrame(bar->child("gauge"), lifeGaugeMath::spFull(sp) ? "on" : "off");
  gotoFrame(bar->child("back"), lifeGaugeMath::spFull(sp) ? "on" : "off");
}

// Builds a clip for each enemy with its picture, life gauge, element mark and poison mark. The
// loop runs backwards so that enemy 0 is added last and lies on top. The array is then sorted by
// num, which makes slot and party index agree until the first kill.
void battlePage::buildEnemies() {
  auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("monsterMc"));
  const auto& library = platform::Library::instance();
  thumEnMcArray.clear();
  for (int i = static_cast<int>(monsterParty.size()) - 1; i >= 0; --i) {
    const auto& e = *monsterParty[i];
    auto clip = std::make_shared<platform::MovieClip>();
    if (auto img = e.img()) {
      auto bmp = std::make_shared<platform::Bitmap>(img);
      bmp->setPosition(5, 5);
      // A margin of 5 on all sides inside the square unit.
      bmp->setWidth(kEnemyUnit - 10);
      bmp->setHeight(kEnemyUnit - 10);
      clip->addChild(bmp);
    }
    auto gauge = library.createAs<platform::MovieClip>("enLifeGauge");
    gauge->setName("enlife");
    // Centres a gauge 200 wide in the unit; the poison mark is placed 200 to the right of the
    // gauge's left edge.
    gauge->setPosition((kEnemyUnit - 200) / 2, kEnemyGaugeY);
    gauge->setVisible(false);
    auto mark = library.createAs<platform::MovieClip>(itemsKit::markOf(e.element));
    mark->setWidth(35);
    mark->setHeight(35);
    std::dynamic_pointer_cast<platform::DisplayObjectContainer>(gauge->child("element"))->addChild(mark);
    auto pmark = library.createAs<platform::MovieClip>("poison_mark");
    pmark->setName("pmark");
    pmark->setWidth(35);
    pmark->setHeight(35);
    pmark->setPosition(gauge->x() + 200, gauge->y() - 5);
    pmark->setVisible(false);
    clip->addChild(gauge);
    clip->addChild(pmark);
    clip->setName("enemy" + std::to_string(i));
    clip->setMouseEnabled(false);
    layer->addChild(clip);
    thumEnMcArray.push_back({i, clip});
    totalExp += e.exp;
  }
  std::sort(thumEnMcArray.begin(), thumEnMcArray.end(), [](const auto& a, const auto& b) { return a.num < b.num; });
  // Slots from 5 on share the last table entry. The clip was drawn in units of kEnemyUnit, so the
  // spot's width becomes a scale: half the unit gives 0.5.
  for (size_t slot = 0; slot < thumEnMcArray.size(); ++slot) {
    const auto& spot = BattleVariables::thumEnTArray[std::min<size_t>(slot, 5)];
    auto& clip = thumEnMcArray[slot].clip;
    clip->setPosition(spot.x, spot.y);
    clip->setScale(spot.width / kEnemyUnit);
  }
}

// Binds the buttons, then fades the enemies in. The tap area, the turn and the quit button open
// only at the end of that fade, so no press can attack an enemy that is still appearing.
void battlePage::afterPause() {
  scope_.on(*child("prevBtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    // A press on a blocked button is ignored. The dialog opens on a later turn, outside the
    // handling of the press.
    if (child("prevBtn")->mouseEnabled()) scope_.setTimeout(0, [this] { exits_->prevGame(); });
  });
  scope_.on(*child("treasure"), platform::PointerEvent::MOUSE_DOWN,
            [this](platform::Event& e) { tbc_->setTreasureBox(&e); });
  // Before every SP bar is full the party-mode button takes no tap: a press
  // on it says what it waits for.
  scope_.on(*child("sp_all"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    // Speaks only while the battle runs and the party-mode button is not listening, so it does not
    // write over the button's own answer.
    if (turn_.begun() && !leaving_ && (!sp_all || !sp_all->listening())) title(PARTY_MODE_WAITS);
  });
  tbc_->checkItem();
  title(PLAYER_TURN);
  showCounts();
  scope_.tween(*child("monsterMc"), TweenVars().to("alpha", 1).time(0.3).transition("linear").onComplete(
                                        scope_.guard([this] {
                                          gs = std::make_unique<gameGesture>(
                                              clip_, [this] { tapAction(); }, [this] { autoOut(); });
                                          gs->addBtn();
                                          turn_.begin();
                                          openQuit(true);
                                        })));
}

// ---- views ---------------------------------------------------------------

std::shared_ptr<platform::MovieClip> battlePage::enemyClip(int slot) const {
  // Gives null for a slot outside the living clips. The callers rely on this when the target has
  // gone or the field has been cleared.
  if (slot < 0 || slot >= static_cast<int>(thumEnMcArray.size())) return nullptr;
  return thumEnMcArray[slot].clip;
}

void battlePage::showLife() {
  const double hp = TempStore::myHp, max = state_.partyMaxHp;
  auto bar = child("mylife.gauge");
  // The bar is 400 wide at full life and is cut down to whole pixels: 50 of 120 gives 166. The
  // clamp keeps it inside its frame.
  bar->setWidth(std::floor(std::clamp(hp / max, 0.0, 1.0) * 400));
  setText(child("mylife.num"), lifeGaugeMath::lifeText(hp, max));
  const char* frame = lifeGaugeMath::lifeFrame(hp, max);
  gotoFrame(child("mylife"), frame);
  gotoFrame(child("momc"), frame);
}

void battlePage::showCounts() {
  // The counts describe the front card, so there must be one.
  if (state_.team.empty()) return;
  const auto& front = myTeamArray[0];
  setText(child("attnum"), countText(front.at, Rounding::Trunc));
  // Only these two jobs show a guard to use; raiseGuard() sets the number to 0 once it has been
  // used.
  const bool guards = front.style == "knight" || front.style == "priest";
  setText(child("defnum"), guards ? "1" : "0");
}

void battlePage::showPartyPoison() {
  const auto& p = state_.partyPoison;
  // The mark follows state_, not TempStore. Type and strength are set only while the poison runs,
  // the strength from its remaining time.
  child("poison")->setVisible(p.running());
  if (!p.running()) return;
  gotoFrame(child("poison.type"), p.type);
  gotoFrame(child("poison.strong"), StatusRules::strength(p.time));
}

void battlePage::showParalysis(const BattleState::Member* member) {
  child("para")->setVisible(member != nullptr);
  if (!member) return;
  gotoFrame(child("para.type"), member->paralysis.type);
  gotoFrame(child("para.strong"), StatusRules::strength(member->paralysis.time));
}

// Counts the kills or guards for the front member's job and shows the progress. The banner adds
// this battle's count to the stored one: 95 stored and 3 new with a border of 100 read "98 / 100".
// A job without a usable border shows no banner, but countMastery() has already been called.
void battlePage::showStepUpCount(BattleRules::Mastery what, int n) {
  const std::string key = BattleSteps::countMastery(state_, what, n);
  if (key.empty()) return;
  const std::string job = state_.front().style;
  const double border = facade_->getCurrentStepUpBorder(job);
  if (std::isnan(border) || border <= 0) return;
  double stored = 0;
  if (Me::my) stored = platform::Value(Me::my->ownRecord())[Me::counterName_general][key].numberOr(0);
  // Falls back to the job's id when the job table has no row for it.
  const auto row = Job::findOneBySID(job);
  const std::string name = (row ? row->name.str() : job) + "の極み";
  banner_->setMc(name,
                countText(stored + state_.countersForThisBattle[key], Rounding::Trunc) + " / " +
                    countText(border, Rounding::Trunc));
}


// Starts the single timer that closes a tap window. Replacing atimer_ drops the previous timer, so
// two windows cannot be timed at once.
void battlePage::startWindow(int64_t ms, void (battlePage::*then)()) {
  atimer_ = std::make_unique<platform::Timer>(ms, 1);
  atimer_->onComplete(scope_.guard([this, then] { (this->*then)(); }));
  atimer_->start();
}

// ---- the player's turn -----------------------------------------------------

void battlePage::tapAction() {
  // Tells turn_ that the finger is down before the press is judged.
  turn_.hold();
  Action();
}

void battlePage::autoOut() {
  // Ends the held attack: the sign goes and turn_ stops treating the press as held.
  autoSign_->setVisible(false);
  turn_.release();
}

// The one entrance for a press, whether from the tap area, a chosen target, an automatic press or
// the start of the enemies' turn. turn_.press() judges it and the flags it returns say what to do:
// block the quit button, open a window, raise the guard or show a weapon hit. A press that blocks
// nothing changes nothing on the page.
void battlePage::Action() {
  const CardOwnedObject* front = myTeamArray.empty() ? nullptr : &myTeamArray[0];
  const auto press = turn_.press(state_, chainIgnoresPresses() || escaping_, windowRunning(), front ? front->at : 0,
                                 front && !front->sh.empty());
  if (!press.blocksQuit) return;
  openQuit(false);
  // Remembers the aimed enemy's height while its clip is still there; monsterCheck() and won() let
  // the fallen sink to 20 below it.
  if (auto aimed = enemyClip(turn_.target())) aimedY_ = aimed->y();
  if (!press.taken) return;
  // The window opens before the hit is shown, so the first tap already falls inside the time being
  // measured.
  if (press.opensWindow) attackCheck(press.playerTurn);
  if (!press.playerTurn) {
    if (press.guard) raiseGuard();
    return;
  }
  if (auto target = enemyClip(turn_.target())) target->child("enlife")->setVisible(true);
  if (!press.tap) return;
  playSound(front->se);
  attachWepons();
  setText(child("attnum"), std::to_string(press.tapsLeft));
}

// Opens the timed window in which presses count. In the party's turn atTimer() ends it; in the
// enemies' turn defTimer() does, and the enemy's movie starts along with it.
void battlePage::attackCheck(bool playerTurn) {
  game_.itemBoxClose();
  const auto& front = myTeamArray[0];
  if (playerTurn) {
    if (sp_layer) sp_layer->closeSp();
    // At least 1 ms, so a card with no attack time still gets a timer that ends and moves the turn
    // on.
    startWindow(static_cast<int64_t>(std::max(1.0, front.at_time)), &battlePage::atTimer);
    return;
  }
  // A card without a defence time gets 500 ms, so the enemy's movie has time to show and the guard
  // can be raised.
  startWindow(front.def_time > 0 ? static_cast<int64_t>(front.def_time) : 500, &battlePage::defTimer);
  attachEnWepons();
}

void battlePage::attachWepons() {
  const auto& front = myTeamArray[0];
  title(front.name_id + (item_attack ? "の武器攻撃!" : "の攻撃!"));
  // Ends the movie of the previous tap before wp is replaced, as BAC would otherwise lose hold of
  // a clip still on the page.
  BAC->lastFrame();
  BAC->wp = motion(item_attack ? item_attack->mc : front.wp);
  // Scatters a hunter's shots: x lies between -25 and 25, y between 0 and 50. A draw of 0.5 gives
  // floor(25.5) = 25, so x is 0 and y is 25. A thrown item keeps its own place.
  if (front.style == "hunter" && !item_attack)
    BAC->wp->setPosition(std::floor(random_.next() * 51) - 25, std::floor(random_.next() * 51));
  BAC->addAttackMcAnim();
}

// Ends the party's tap window and turns the taps counted by turn_ into one result. Immunity and
// dodging show their title and movement and skip the damage. The branches that stay in this method
// all end in returnAction(), which carries the turn on; one that did not would stop the battle.
void battlePage::atTimer() {
  if (item_attack) return throwTimer();
  turn_.stop();
  const int slot = turn_.target();
  const auto target = enemyClip(slot);
  if (!target) return returnAction();
  // The slot counts the living clips, num the original party. After enemy 1 of 0, 1, 2 has fallen,
  // slot 1 holds num 2.
  const int partyIndex = thumEnMcArray[slot].num;
  const auto out =
      BattleSteps::resolveTapWindow(state_, slot, turn_.acount(), valueOr(Config::enavoidPercent(), 0), random_);
  const auto back = [this] { scope_.setTimeout(500, [this] { returnAction(); }); };
  if (out.immunity == BattleRules::Immunity::SameElement) {
    title(SAME_ELEMENT);
    scope_.tween(*target, TweenVars().to("greenMultiplier", 0.5).to("blueMultiplier", 0.5).time(0.5));
    scope_.tween(*target, TweenVars().resetColour().time(0.5).delay(0.5));
    // Waits for both tweens: half a second to tint the enemy and half a second to clear it.
    return scope_.setTimeout(1000, [this] { returnAction(); });
  }
  if (out.immunity == BattleRules::Immunity::EarthOnFlyer) {
    title(EARTH_ON_FLYER);
    const double y = target->y();
    // Start and end are the same height; the bezier point 100 higher makes the enemy hop and come
    // back. The dodge below does the same sideways.
    scope_.tween(*target, TweenVars().to("y", y).bezier("y", {y - 100, y}).time(0.5));
    return back();
  }
  if (out.dodged) {
    title(ENEMY_DODGED);
    const double x = target->x();
    scope_.tween(*target, TweenVars().to("x", x).bezier("x", {x + 100, x}).time(0.5));
    return back();
  }
  playSound(myTeamArray[0].dse);
  if (out.critical) title(CRITICAL);
  showHits(out.landed);
  // The life animation runs on the enemy's gauge, and the width it ends at is written back to
  // state_. The kill check comes after that, so it must not run before this callback.
  la->mattack(out.damage, state_.enemies[partyIndex].fighter.hp, target,
              [this, partyIndex, target] {
                BattleSteps::setEnemyGauge(state_, partyIndex, target->child("enlife.gauge")->width());
                returnAction();
              });
}

void battlePage::showHits(int landed) {
  // A single hit gets no counter.
  if (landed <= 1) return;
  auto hit = platform::Library::instance().createAs<platform::MovieClip>("hitMc");
  setText(hit->child("num"), std::to_string(landed) + "hit");
  hit->setPosition((lifeAction::kLayoutWidth - hit->width()) / 2, (lifeAction::kLayoutHeight - hit->height()) / 2);
  hit->setAlpha(0);
  hit->setMouseEnabled(false);
  clip_->addChild(hit);
  // Kept so that closeContents() can take the counter away if the page closes before the
  // two-second fade has run out.
  transient_.push_back(hit);
  scope_.tween(*hit, TweenVars().to("alpha", 1).time(1).transition("linear"));
  scope_.tween(*hit, TweenVars().to("alpha", 0).time(1).delay(1).transition("linear").onComplete(
                         [hit] { hit->removeFromParent(); }));
}

// Closes the party's attack. If the target is poisoned, its poison bites now, and the kill check
// waits for that animation so that a death by poison counts in the same turn. Without a target or
// poison the check follows at once.
void battlePage::returnAction() {
  if (leaving_) return;
  atimer_.reset();
  BAC->lastFrame();
  atSign_->setVisible(false);
  // The defence sign appears only if the front card carries a shield movie, which is also what
  // Action() passes to turn_ for the guard.
  defSign_->setVisible(!myTeamArray[0].sh.empty());
  for (const auto& e : thumEnMcArray) e.clip->child("enlife")->setVisible(false);
  const auto target = enemyClip(turn_.target());
  if (!target) return killTest();
  const int partyIndex = thumEnMcArray[turn_.target()].num;
  if (!state_.enemies[partyIndex].poison.running()) return killTest();
  playSound(monsterParty[partyIndex]->dse);
  const auto tick = poisonChecker(state_).poisonDamageEnAfter(partyIndex);
  // tick is captured by value, because the mark is updated only when the animation ends, after
  // this method has returned.
  la->mattack(tick.damage, state_.enemies[partyIndex].fighter.hp, target, [this, partyIndex, target, tick] {
    BattleSteps::setEnemyGauge(state_, partyIndex, target->child("enlife.gauge")->width());
    auto pmark = target->child("pmark");
    pmark->setVisible(tick.after.running());
    if (auto m = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(pmark))
      gotoFrame(m->child("strong"), StatusRules::strength(tick.after.time));
    killTest();
  });
}

// The front card counts as the killer, for poison as well as for blows.
void battlePage::killTest() { killTest(state_.front().element); }

// Asks state_ who has fallen. Kills by the enemy's weak element go into the mission's counters;
// then either the enemies take their turn or the fallen are removed.
void battlePage::killTest(const std::string& killerElement) {
  const auto kills = BattleSteps::basterCheck(state_, killerElement);
  auto& counts = *TempStore::countersOfCurrentMission.numOfEachAttributesDefeated;
  for (const auto& [element, n] : kills.weakPoint) counts[element] += n;
  if (kills.defeated.empty()) return startEnemiesTurn();
  showStepUpCount(BattleRules::Mastery::Kills, static_cast<int>(kills.defeated.size()));
  monsterCheck(kills.defeated);
}

// Lets the fallen fade out and goes on when the last has gone. defeated holds party indices;
// killed holds slots, which changeTurn() needs for erasing.
void battlePage::monsterCheck(const std::vector<int>& defeated) {
  std::vector<int> killed;  // positions among the living clips, ascending
  for (size_t i = 0; i < thumEnMcArray.size(); ++i)
    if (std::find(defeated.begin(), defeated.end(), thumEnMcArray[i].num) != defeated.end())
      killed.push_back(static_cast<int>(i));
  // Back to the first slot, because the slots of the survivors are about to shift and the old
  // target may be dead.
  turn_.aim(0);
  if (killed.size() == thumEnMcArray.size()) return won();
  for (size_t j = 0; j < killed.size(); ++j) {
    const auto& e = thumEnMcArray[killed[j]];
    playSound(monsterParty[e.num]->win_se);
    auto fade = TweenVars()
                    .to("alpha", 0)
                    .to("y", aimedY_ + 20)
                    .to("z", 100)
                    .time(1)
                    .delay(0.1 * static_cast<double>(j))
                    .transition("linear");
    // Only the last fade carries on. With three kills the delays are 0, 0.1 and 0.2 s, so it is
    // also the last to end, after 1.2 s.
    if (j + 1 == killed.size()) fade.onComplete(scope_.guard([this, killed] { changeTurn(killed); }));
    scope_.tween(*e.clip, fade);
  }
}

void battlePage::changeTurn(const std::vector<int>& killed) {
  // The last position first, so that the others stay valid.
  for (auto k = killed.rbegin(); k != killed.rend(); ++k) {
    auto& e = thumEnMcArray[*k];
    // Stops the tweens before the clip is dropped, so none goes on moving a removed clip.
    platform::removeTweens(*e.clip);
    e.clip->removeFromParent();
    thumEnMcArray.erase(thumEnMcArray.begin() + *k);
  }
  movThum();
}

// Moves the survivors into the places of their new slots. There is at least one, since
// monsterCheck() goes to won() when all have fallen, so the last slot's callback does run.
void battlePage::movThum() {
  const size_t n = thumEnMcArray.size();
  for (size_t slot = 0; slot < n; ++slot) {
    const auto& spot = BattleVariables::thumEnTArray[std::min<size_t>(slot, 5)];
    auto move = TweenVars()
                    .to("x", spot.x)
                    .to("y", spot.y)
                    .to("scaleX", spot.width / kEnemyUnit)
                    .to("scaleY", spot.width / kEnemyUnit)
                    .time(0.5)
                    .transition("linear");
    // The moves take the same time, so the last slot's end stands for all of them.
    if (slot + 1 == n) move.onComplete(scope_.guard([this] { afterCheckMonster(); }));
    scope_.tween(*thumEnMcArray[slot].clip, move);
  }
}

// Starts the enemies' turn after a kill. It differs from startEnemiesTurn() in moving the attack
// order on first, so that the order is checked against the survivors.
void battlePage::afterCheckMonster() {
  if (leaving_) return;
  for (const auto& e : thumEnMcArray) platform::removeTweens(*e.clip);
  turn_.startEnemiesTurn();
  const int attacker = turn_.attacker();
  if (attacker >= 0 && static_cast<size_t>(attacker) < monsterParty.size())
    title(monsterParty[attacker]->name_id + "の攻撃!");
  // A kill moves the attack order on by one enemy.
  monsterAtNumberCheck();
  Action();
}

// Lets a hunter pick the target by hand when turn_ asks for it. A marker layer from an earlier
// turn goes first, so two cannot lie on top of each other.
void battlePage::hunterAttack() {
  if (hpl_) {
    hpl_->removeFromParent();
    hpl_.reset();
  }
  if (!turn_.hunterAttack(state_, thumEnMcArray.size())) return;
  // The tap area goes while the markers are up, otherwise a press would count as an attack before
  // a target is chosen. The chosen zone brings it back.
  gs->deleteBtn();
  hpl_ = platform::Library::instance().createAs<platform::MovieClip>("hunterPointLayer");
  hpl_->setName("hunterPointLayer");
  hpl_->setPosition(0, 250);
  for (int i = 0; i < 6; ++i) {
    hpl_->child("y" + std::to_string(i))->setVisible(false);
    hpl_->child("y" + std::to_string(i))->setMouseEnabled(false);
    hpl_->child("m" + std::to_string(i))->setMouseEnabled(false);
  }
  // The layer has six zones, and those beyond the living enemies stay hidden and closed. Zone i
  // aims at slot i, not at the party index.
  for (size_t i = 0; i < thumEnMcArray.size() && i < 6; ++i) {
    const int slot = static_cast<int>(i);
    auto zone = hpl_->child("m" + std::to_string(slot));
    zone->setMouseEnabled(true);
    hpl_->child("y" + std::to_string(slot))->setVisible(true);
    scope_.on(*zone, platform::PointerEvent::MOUSE_DOWN, [this, slot](platform::Event&) {
      // Deferred, so the layer is not removed inside its own press handler. If two presses come in
      // a row, the second finds hpl_ empty and stops.
      scope_.setTimeout(0, [this, slot] {
        if (!hpl_) return;
        hpl_->removeFromParent();
        hpl_.reset();
        turn_.selectMonster(slot);
        gs->addBtn();
        Action();
      });
    });
  }
  std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("thumLayer"))->addChild(hpl_);
}

// ---- the enemies' turn -------------------------------------------------------

void battlePage::startEnemiesTurn() {
  // Action() follows without a tap, because the enemies' window has to open by itself.
  turn_.startEnemiesTurn();
  Action();
}

// Draws what the attacker does and leaves the draw in turn_; enAttackType() takes it from there
// when the window ends. Percentages absent from the settings count as 0.
BattleRules::EnemyAction battlePage::enLifeCheck() {
  return turn_.drawEnemyAction(state_, variant_.healerStrikesHard, valueOr(Config::enHealingPercent(), 0),
                               valueOr(Config::enSpAttackPercent(), 0), random_);
}

// Shows the attacker's move as the defence window opens; the effect follows in enAttackType().
// attacker() is a party index, so the slot has to be searched for among the living clips.
void battlePage::attachEnWepons() {
  const auto elc = enLifeCheck();
  const int attacker = turn_.attacker();
  const auto& enemy = *monsterParty[attacker];
  // What is shown can differ from what was drawn, as it also depends on whether this enemy heals.
  // Healing and strong attacks share the movie bsa and the sound spse.
  const auto shown = BattleRules::shownAction(state_.enemies[attacker].fighter.heals, elc);
  std::string clipName = enemy.ba;
  if (shown == BattleRules::EnemyAction::Heal) {
    title(enemy.name_id + "が魔法を唱えた!");
    clipName = enemy.bsa;
  } else if (shown == BattleRules::EnemyAction::Strong) {
    title(enemy.name_id + "の強力な攻撃!");
    clipName = enemy.bsa;
  } else {
    title(enemy.name_id + "の攻撃!");
  }
  playSound(shown == BattleRules::EnemyAction::Attack ? enemy.se : enemy.spse);
  int slot = 0;
  for (size_t i = 0; i < thumEnMcArray.size(); ++i)
    if (thumEnMcArray[i].num == attacker) slot = static_cast<int>(i);
  // A movie still playing is left to finish, and the title, sound and swell go on without a new
  // one.
  if (!BAC->playing()) {
    BAC->wp = motion(clipName);
    BAC->addAttackMcAnim(slot);
  }
  if (auto clip = enemyClip(slot)) {
    // The swell about the clip's own centre.
    const double x = clip->x(), y = clip->y(), s = clip->scaleX(), w = clip->width(), h = clip->height();
    // Half of the growth, taken off the position to keep the centre still: with k = 1.5 and a
    // width of 200 the clip grows by 100 and moves 50 to the left.
    const double k = variant_.swellScale, grow = (k - 1) / 2;
    scope_.tween(*clip, TweenVars()
                            .to("scaleX", s)
                            .to("scaleY", s)
                            .to("x", x)
                            .to("y", y)
                            .bezier("scaleX", {s * k, s})
                            .bezier("scaleY", {s * k, s})
                            .bezier("x", {x - w * grow, x})
                            .bezier("y", {y - h * grow, y})
                            .time(0.5)
                            .transition(std::string(variant_.swellEasing)));
  }
}

void battlePage::raiseGuard() {
  BAC->sh = motion(myTeamArray[0].sh);
  BAC->addDefenceMcAnim();
  // The front card's guard for this window is used up.
  setText(child("defnum"), "0");
}

// Ends the enemies' window. turn_ is stopped first, so a press after this moment cannot raise a
// guard while the blow is being worked out.
void battlePage::defTimer() {
  turn_.stop();
  BAC->lastFrame();
  enAttackType();
}

// Works out the drawn action against the guard raised in the window. out.healed is the party index
// of the healed enemy, or negative when the action was a blow.
void battlePage::enAttackType() {
  const auto guard = turn_.guard(state_);
  const auto drawn = turn_.takeEnemyAction();
  const auto out = BattleSteps::resolveEnemyAction(state_, turn_.attacker(), drawn, guard,
                                                   valueOr(Config::avoidPercent(), 0),
                                                   valueOr(Config::enhealingBasicPoint(), 0), random_);
  if (out.healed >= 0) {
    playSound("potion_se");
    for (const auto& e : thumEnMcArray) {
      if (e.num != out.healed) continue;
      auto gauge = e.clip->child("enlife.gauge");
      // The turn ends in the animation's callback, hence the return inside the loop; falling
      // through would end the turn a second time.
      la->enhealing(gauge, mge_, state_.enemies[out.healed].gauge(), 200, [this] { endEnemiesTurn(); });
      return;
    }
    // Reached when the healed enemy has no clip on the page: the turn ends without an animation.
    return endEnemiesTurn();
  }
  shieldCheck(out, guard);
}

// Shows how the blow was met. A dodge ends the turn after half a second without damage; a guarded
// or open blow goes on to enAttackDamage() with the damage already worked out.
void battlePage::shieldCheck(const BattleSteps::EnemyOutcome& out, BattleRules::Guard guard) {
  if (out.dodged) {
    title(CARD_DODGED);
    return scope_.setTimeout(500, [this] { endEnemiesTurn(); });
  }
  if (out.guarded) {
    playSound("battle_defence_sheild_se");
    // Of the guards, only the knight's counts towards the mastery; another job's guard gets the
    // sound alone.
    if (guard == BattleRules::Guard::Knight) showStepUpCount(BattleRules::Mastery::Guard, 1);
  } else {
    playSound(myTeamArray[0].dse);
    if (auto flash = std::dynamic_pointer_cast<platform::MovieClip>(child("damageMc")); flash->hasLabel("start"))
      flash->gotoAndPlay("start");
  }
  enAttackDamage(out.damage);
}

void battlePage::enAttackDamage(double damage) {
  // Read after the blow has been worked out, so a paralysis it brought is announced at once.
  if (state_.team[0].paralysis.running()) {
    title(myTeamArray[0].name_id + PARALYSED);
    showParalysis(&state_.team[0]);
  }
  // The life animation comes before the SP gain, because spPowerUp() reads the remaining life from
  // TempStore::myHp.
  la->mdefence(damage, state_.partyMaxHp, child("mylife.gauge"), shownThumbnails(),
               [this, damage] { spPowerUp(damage); });
}

// Gives the members their SP for the damage taken, saves it to the run state and moves the bars,
// then ends the enemies' turn.
void battlePage::spPowerUp(double damage) {
  state_.partyHp = TempStore::myHp;
  for (const auto& change : BattleSteps::gainSp(state_, damage)) {
    // The array may be shorter than the team. With 2 values and member 4 it grows to 5, and the
    // new places start at 0.
    if (TempStore::spArray.size() <= static_cast<size_t>(change.num)) TempStore::spArray.resize(change.num + 1, 0);
    TempStore::spArray[change.num] = change.width;
    // There is no bar until the card's picture has answered; addSpBar() then reads the SP reached
    // by that time.
    if (const auto& bar = spMcArray[change.num]) {
      la->spMove(bar->child("gauge"), change.width);
      const char* frame = lifeGaugeMath::spFull(change.width) ? "on" : "off";
      gotoFrame(bar->child("gauge"), frame);
      gotoFrame(bar->child("back"), frame);
    }
  }
  showLife();
  endEnemiesTurn();
}

// Decides between defeat and the next party turn, on the life left by the animations. A fallen
// party loses its poison too, so it does not outlast the fight in the run state.
void battlePage::endEnemiesTurn() {
  if (leaving_) return;
  state_.partyHp = TempStore::myHp;
  if (turn_.wipedOut(state_)) {
    TempStore::poison.reset();
    showPartyPoison();
    return lost();
  }
  atSign_->setVisible(true);
  defSign_->setVisible(false);
  // When this returns true, the cards are not rotated from here.
  if (spAllEffect()) return;
  setThum();
}

// Brings the next card to the front. The state and the cards must rotate together, because
// position p in myTeamArray and in state_.team means the same member throughout the page. With
// three cards 0, 1, 2 the order becomes 1, 2, 0.
void battlePage::setThum() {
  if (leaving_) return;
  state_.rotate();
  std::rotate(myTeamArray.begin(), myTeamArray.begin() + 1, myTeamArray.end());
  showCounts();
  const size_t n = myTeamArray.size();
  const auto targets = BattleVariables::thumTArrayBase(nullptr)[n];
  auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("thumLayer"));
  // Position p of the new order is taken by member team[p]; the front lies on top.
  for (size_t p = n; p-- > 0;) {
    const auto& thumb = thumMcArray[state_.team[p].num];
    if (!thumb) continue;
    const auto& t = targets[p];
    layer->addChild(thumb);
    scope_.tween(*thumb, TweenVars()
                             .to("x", t.x)
                             .to("y", t.y)
                             .to("width", t.width)
                             .to("height", t.height)
                             .time(t.time)
                             .transition(t.transition));
  }
  for (const auto& o : {atSign_, defSign_, autoSign_}) layer->addChild(o);
  // The party's poison step; the hunter's target choice waits for the turn
  // to open (returnAttack), so that no marker takes a press during the tick.
  scope_.setTimeout(500, [this] { poisonHitChecker(); });
}

// First settles whether the last attacker poisons the party, and saves a change to the run state;
// then lets running poison bite. Both ways end in afterHitCheck(), which opens the turn.
void battlePage::poisonHitChecker() {
  if (BattleSteps::poisonHitChecker(state_, turn_.attacker(), random_))
    TempStore::poison = BattleFighters::heldOf(state_.partyPoison);
  showPartyPoison();
  if (!state_.partyPoison.running()) return afterHitCheck();
  if (variant_.poisonTickTitle) title(POISON_TICK);
  playSound(myTeamArray[0].dse);
  const double tick = BattleSteps::partyPoisonDamage(state_);
  la->mdefence(tick, state_.partyMaxHp, child("mylife.gauge"), shownThumbnails(),
               [this] {
                 state_.partyHp = TempStore::myHp;
                 // Counts the poison down after its damage, so the tick just shown used the
                 // strength from before. The saved copy and the mark follow from the new value.
                 poisonChecker(state_).poisonDamageAfter();
                 TempStore::poison = BattleFighters::heldOf(state_.partyPoison);
                 showPartyPoison();
                 showLife();
                 afterHitCheck();
               },
               "poison");
}

// Gives the player back what the fight had closed, moves the attack order on and opens the party's
// turn.
void battlePage::afterHitCheck() {
  game_.itemBoxOpen();
  openQuit(true);
  monsterAtNumberCheck();
  returnAttack();
}

void battlePage::monsterAtNumberCheck() { turn_.monsterAtNumberCheck(state_); }

// Opens the party's turn. A paralysed front card is announced and its SP panel closed; otherwise
// the usual title returns and the mark goes.
void battlePage::returnAttack() {
  const auto opening = turn_.openPartyTurn(state_, variant_.thiefTurnPresses);
  spAttackCheck(true);
  if (opening.paralysed) {
    if (sp_layer) sp_layer->closeSp();
    title(myTeamArray[0].name_id + PARALYSED);
    showParalysis(&state_.team[0]);
  } else {
    title(PLAYER_TURN);
    showParalysis(nullptr);
  }
  // The turn is open: a hunter in front chooses its target now.
  hunterAttack();
  if (opening.autoPresses == 0) return;
  autoSign_->setVisible(true);
  // Plays the automatic presses through the same path as taps, so the first opens the window and
  // the rest count inside it as far as turn_ takes them.
  for (int press = 0; press < opening.autoPresses; ++press) Action();
}

// ---- the ends ----------------------------------------------------------------

void battlePage::won() {
  stopFight(false);
  game_.stopSound();
  if (!questObject.win_sound.empty()) game_.playSound(questObject.win_sound);
  playSound("battle_win_se");
  title(WON);
  deleteBattleItems();
  auto layer = child("monsterMc");
  scope_.tween(*layer, TweenVars().to("alpha", 0).to("y", aimedY_ + 20).to("z", 100).time(2).transition("linear").onComplete(
                           scope_.guard([this] {
                             battleVictory::Fight fight;
                             fight.story = variant_.road == BattleVariant::Road::Story;
                             if (fight.story) {
                               // A story battle reports only what it won itself: what
                               // is left of an earlier run was never won, and goes.
                               TempStore::stock.reset();
                               TempStore::mission_exp = 0;
                             }
                             // The victory gets a copy of what it needs, so it does not depend on
                             // the page's state afterwards.
                             fight.place = questObject;
                             fight.boss = boss_;
                             // Asked before getItems() runs, while the point still has the state
                             // it had during the fight.
                             fight.firstBoss = boss_ && !facade_->isPointCleared(questObject.staticID);
                             fight.totalExp = totalExp;
                             fight.fortune = fortuneOfDrop_;
                             fight.counters = state_.countersForThisBattle;
                             for (const auto& e : monsterParty) fight.enemies.push_back(e->staticID);
                             victory_->getItems(std::move(fight));
                           })));
}

void battlePage::lost() { exits_->loseCheck(); }

void battlePage::deleteEn() { exits_->deleteEn(); }

void battlePage::StoneUsed() { exits_->StoneUsed(); }

// Connects the page with the two objects that end a battle. They receive functions instead of the
// page itself. The functions look exits_ up when they are called, which is why victory_ can be
// made before it.
void battlePage::makeEnds() {
  auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("thumLayer"));
  tbc_ = std::make_unique<treasureBoxController>(scope_, facade_, clip_, &game_, "dangeon");
  battleVictory::Host win;
  win.layer = layer;
  win.dialog = comment_util.get();
  win.lootButton = tbc_.get();
  win.title = [this](const std::string& t) { title(t); };
  win.leaveForExploration = [this] { exits_->deleteEn(); };
  win.endQuest = [this] {
    if (variant_.road == BattleVariant::Road::Story) return exits_->leaveAfterStoryWin();
    exits_->closeGameWithWarpBackAndChangePage();
  };
  victory_ = std::make_unique<battleVictory>(scope_, *facade_, game_, *taskProcessor, std::move(win));

  battleExits::Host out;
  out.layer = layer;
  out.momc = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("momc"));
  out.dialog = comment_util.get();
  out.title = [this](const std::string& t) { title(t); };
  // The revive: the life is set to the maximum only when the healing animation ends, in the run
  // state and in state_ alike, and then the given step runs.
  out.heal = [this](std::function<void()> then) {
    playSound("potion_se");
    scope_.tween(*child("thumLayer"), TweenVars().to("alpha", 1).bezier("alpha", {0.1, 1}).time(2));
    la->healing(child("mylife.gauge"), mg_, 400, state_.partyMaxHp, [this, then] {
      TempStore::myHp = state_.partyMaxHp;
      state_.partyHp = state_.partyMaxHp;
      showLife();
      then();
    });
  };
  // Takes up the battle where endEnemiesTurn() left it for the defeat, with the signs of the
  // party's turn and the next card in front.
  out.nextTurn = [this] {
    atSign_->setVisible(true);
    defSign_->setVisible(false);
    setThum();
  };
  out.stopFight = [this](bool lost) {
    stopFight(true);
    deleteBattleItems();
    if (lost) {
      game_.stopSound();
      // The defeat's music is the page's own, so that the quest's end fades
      // it down while the bottom menu brings the place's music back.
      if (!questObject.lose_sound.empty()) sound_.DirectPlaySoundByName(questObject.lose_sound);
    }
  };
  out.clearField = [this] {
    // Set first, so that callbacks still under way find it and return instead of starting another
    // turn; closeContents() clears it.
    leaving_ = true;
    spAllWindow_.reset();
    platform::removeTweens(*child("monsterMc"));
    stopFight(true);
    if (sp_layer) sp_layer->remove();
  };
  out.sound = &sound_;
  out.openInput = [this](bool open) {
    // The gesture area exists only from the end of the opening fade, hence the test.
    if (gs) open ? gs->unenabledBtn() : gs->enabledBtn();
    openQuit(open);
  };
  out.team = [this]() -> const std::vector<CardOwnedObject>& { return myTeamArray; };
  out.bossBattle = [this] { return boss_; };
  out.story = variant_.road == BattleVariant::Road::Story;
  out.sceneName = sceneName_;
  // Without an event to finish the function stays empty, and the exits go straight back to the
  // scene.
  if (out.story && !eventToFinish_.empty()) {
    out.finishEvent = [this]() -> platform::Promise<void> {
      auto event = StoryEvent::fromDic(eventToFinish_);
      if (!event) {
        Logger::log("battlePage", 1, "no story event \"" + eventToFinish_ + "\" to finish");
        // An unknown event counts as finished. A failure here would show the retry dialog, and no
        // retry could make the record appear.
        return platform::Promise<void>::resolved();
      }
      // Made on first use and kept, so a retry of the same exit uses the same processor.
      if (!eventProcessor_)
        eventProcessor_ = std::make_unique<EventProcessor>(scope_, clip_, facade_, game_, *comment_util, clip_, "battle",
                                                           EventProcessor::Handlers{}, true);
      return eventProcessor_->finishAEvent(event);
    };
  }
  exits_ = std::make_unique<battleExits>(scope_, *facade_, game_, std::move(out));
}

// Stops timer, input and movies. It may run twice, first as the fight ends and again from
// clearField, so its steps allow for things that are already gone.
void battlePage::stopFight(bool removeEnemies) {
  turn_.stop();
  atimer_.reset();
  game_.itemBoxClose();
  autoSign_->setVisible(false);
  openQuit(false);
  if (gs) gs->deleteBtn();
  if (hpl_) hpl_->removeFromParent();
  hpl_.reset();
  BAC->lastFrame();
  if (!removeEnemies) return;
  for (const auto& e : thumEnMcArray) e.clip->removeFromParent();
  // With the array empty, enemyClip() gives null for every slot, and a late step finds no target.
  thumEnMcArray.clear();
}

// Fades the signs, the counters, an open SP panel and the cards. The flag makes a second call do
// nothing, so a fade that is already running does not start again.
void battlePage::deleteBattleItems() {
  if (itemsFading_) return;
  itemsFading_ = true;
  std::vector<std::shared_ptr<platform::DisplayObject>> items{atSign_, defSign_};
  if (sp_layer && sp_layer->shown()) {
    // A fading panel takes no press.
    sp_layer->closeSp();
    items.push_back(sp_layer->panel());
  }
  for (const char* name : kCounters) items.push_back(child(name));
  const auto fade = TweenVars().to("alpha", 0).time(kItemsFadeSeconds).transition("linear");
  for (const auto& o : items)
    if (o) scope_.tween(*o, fade);
  // The thumbnails go one after another, from the front card on.
  for (size_t p = 0; p < state_.team.size(); ++p) {
    // Position p sets the delay and num finds the clip, as the team may have rotated. A card
    // without a thumbnail is skipped.
    const int num = state_.team[p].num;
    if (num < 0 || static_cast<size_t>(num) >= thumMcArray.size() || !thumMcArray[num]) continue;
    scope_.tween(*thumMcArray[num], TweenVars()
                                        .to("alpha", 0)
                                        .time(kItemsFadeSeconds)
                                        .delay(kThumbnailStaggerSeconds * static_cast<double>(p))
                                        .transition("linear")
                                        .onComplete(scope_.guard([this, num] { releaseThumbnail(num); })));
  }
}

// Leaves out the empty places of thumbnails already released, so the damage animation gets real
// clips only.
std::vector<std::shared_ptr<platform::DisplayObject>> battlePage::shownThumbnails() const {
  std::vector<std::shared_ptr<platform::DisplayObject>> shown;
  for (const auto& t : thumMcArray)
    if (t) shown.push_back(t);
  return shown;
}

// Empties the place but keeps the array's length, so the num of the other members still points at
// their own thumbnails.
void battlePage::releaseThumbnail(int num) {
  if (num < 0 || static_cast<size_t>(num) >= thumMcArray.size()) return;
  if (thumMcArray[num]) thumMcArray[num]->removeFromParent();
  thumMcArray[num].reset();
  // The SP bar lies on the thumbnail and goes with it.
  if (static_cast<size_t>(num) < spMcArray.size()) spMcArray[num].reset();
}

void battlePage::resetBattleItems() {
  itemsFading_ = false;
  for (const char* name : kCounters) child(name)->setAlpha(1);
}

void battlePage::openQuit(bool open) {
  gotoFrame(child("prevBtn"), open ? "out" : "block");
  // Set together with the frame, because afterPause() asks this flag whether a press on the button
  // counts.
  child("prevBtn")->setMouseEnabled(open);
}

// Takes down whatever openContents() and the fight added and returns the reused clip to its
// starting look. It also has to work when set-up stopped early, so helpers that may not exist yet
// are tested first.
void battlePage::closeContents() {
  atimer_.reset();
  if (sp_layer) sp_layer->close();
  sp_layer.reset();
  sp_all.reset();
  spAllWindow_.reset();
  if (sp_icon) sp_icon->removeFromParent();
  sp_icon.reset();
  item_attack.reset();
  if (eventProcessor_) eventProcessor_->dispose();
  eventProcessor_.reset();
  chainMovie_ = false;
  escaping_ = false;
  leaving_ = false;
  // victory_ and exits_ go before tbc_, because the victory holds a plain pointer to it.
  victory_.reset();
  exits_.reset();
  if (tbc_) tbc_->closeTreasureBox();
  tbc_.reset();
  // The fade has to stop before position and alpha are set, or it would write over them.
  platform::removeTweens(*child("monsterMc"));
  child("monsterMc")->setY(moy_);
  child("monsterMc")->setAlpha(0);
  if (gs) gs->close();
  gs.reset();
  if (la) la->close();
  la.reset();
  if (banner_) banner_->stepupNumRemove();
  banner_.reset();
  // comment_util is made in the constructor and stays for the next opening; only its window is
  // closed.
  if (comment_util) comment_util->closeCommentWindow();
  BAC->lastFrame();
  for (const auto& o : {atSign_, defSign_, autoSign_, hpl_, mg_, mge_})
    if (o) o->removeFromParent();
  for (const auto& t : thumMcArray)
    if (t) t->removeFromParent();
  if (thumComposer_) thumComposer_->deleteAllCardImg();
  thumComposer_.reset();
  for (const auto& e : thumEnMcArray) e.clip->removeFromParent();
  // Removes the hit counters, those still fading included; removing one that has already gone is
  // part of the normal course.
  for (const auto& o : transient_) o->removeFromParent();
  transient_.clear();
  if (background_) background_->removeFromParent();
  background_.reset();
  thumMcArray.clear();
  spMcArray.clear();
  thumEnMcArray.clear();
  title("");
  setText(child("attnum"), "");
  setText(child("defnum"), "");
  // The page clip is reused: the counters faded at the battle's end show again.
  for (const char* name : kCounters) platform::removeTweens(*child(name));
  resetBattleItems();
  sound_.stopSound();
}

}  // namespace qwd
