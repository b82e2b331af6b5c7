// The quest battle's special attacks, party mode and the battle side of the
// item-use protocol (the page's other steps are in battlePage.cpp).
#include <algorithm>
#include <cmath>

#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/consts/BattleVariables.h"
#include "models/dataController.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Config.h"
#include "models/statics/Gesture.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/battle/BattleItemEffects.h"
#include "utils/battle/BattleSteps.h"
#include "utils/battle/PartyMode.h"
#include "utils/battle/SpAttackPhase.h"
#include "utils/battle/paralysisChecker.h"
#include "utils/battle/poisonChecker.h"
#include "utils/battleAnimationController.h"
#include "utils/commentUtil.h"
#include "utils/gameGesture.h"
#include "utils/lifeAction.h"
#include "utils/lifeGaugeMath.h"
#include "utils/spAllAttackWindow.h"
#include "utils/spAllMode.h"
#include "utils/spAttackPanel.h"
#include "view/under/game/battlePage.h"

namespace qwd {

namespace {

using platform::TweenVars;

// A NaN setting would spread through each sum it enters, so callers give a neutral value instead:
// 0 where the figure is added, 1 where it is a base.
double numberOr(double v, double fallback) { return std::isnan(v) ? fallback : v; }

// The cast cuts fractions towards zero: a cell of 4.0 becomes 4.
std::vector<int> cellsOf(const std::vector<double>& cells) {
  std::vector<int> out;
  for (double c : cells) out.push_back(static_cast<int>(c));
  return out;
}

// An empty result means the card has no combined gesture. A pattern that cannot be parsed is
// logged and ends the same way, so the error does not reach the panel that asked for the card.
std::vector<int> combinedCells(const CardOwnedObject& card) {
  if (!card.combinedAttack || !card.combinedAttack->gesture) return {};
  try {
    return gestureMatcher::parsePattern(card.combinedAttack->gesture->path);
  } catch (const platform::Error& e) {
    Logger::log("battlePage", 1, "a combined attack without a gesture: " + e.message());
    return {};
  }
}

// A null object or one that is not a MovieClip is passed over silently, because the cast of either
// gives null.
void frameOf(const std::shared_ptr<platform::DisplayObject>& o, std::string_view label) {
  if (auto m = std::dynamic_pointer_cast<platform::MovieClip>(o)) m->gotoAndStop(label);
}

}  // namespace

bool battlePage::chainIgnoresPresses() const { return sp_layer && sp_layer->inPhase(); }

// Index 0 of myTeamArray is the front card; an empty team gives an empty string.
std::string battlePage::findJobTopBattler() const { return myTeamArray.empty() ? std::string() : myTeamArray[0].style; }

// The widths come in the order of state_.team, which is not the set-up order that spMcArray uses;
// match a value to its bar through the member's num.
std::vector<double> battlePage::spWidths() const {
  std::vector<double> widths;
  for (const auto& m : state_.team) widths.push_back(m.sp);
  return widths;
}

// num is a set-up index, not a place in state_.team. The fight and the run state take the new
// width at once, even when the bar is tweened, so code that reads m.sp straight after sees the
// final value.
void battlePage::setSpBar(int num, double width, bool tween) {
  for (auto& m : state_.team)
    if (m.num == num) m.sp = width;
  // The stored list may be shorter than the team: with 2 entries and num 3 it grows to 4, and the
  // gap is filled with 0.
  if (TempStore::spArray.size() <= static_cast<size_t>(num)) TempStore::spArray.resize(num + 1, 0);
  TempStore::spArray[num] = width;
  // A bar may not exist yet, as it is added only after its card picture has loaded. The value is
  // already stored by now, and the bar takes it when it is built.
  if (num < 0 || static_cast<size_t>(num) >= spMcArray.size() || !spMcArray[num]) return;
  const auto& bar = spMcArray[num];
  if (tween && la) la->spMove(bar->child("gauge"), width);
  else bar->child("gauge")->setWidth(width);
  // The frame follows the final width, not the moving one: a bar emptied by a tween turns to "off"
  // at once while it is still shrinking.
  const char* frame = lifeGaugeMath::spFull(width) ? "on" : "off";
  frameOf(bar->child("gauge"), frame);
  frameOf(bar->child("back"), frame);
}

// ---- the SP panel and the special --------------------------------------------

void battlePage::spAttackCheck(bool canStart) {
  // The hooks below read myTeamArray[0], so an empty team must stop here. The other two tests keep
  // a delayed check, such as the one 2 s after an SP potion, from bringing the panel back while
  // the page is ending.
  if (state_.team.empty() || itemsFading_ || leaving_) return;
  // The panel is built once and kept. Its hooks look up the front card each time they are called,
  // so a new front card needs no new panel.
  if (!sp_layer) {
    spAttackPanel::Hooks hooks;
    hooks.front = [this] {
      const auto& card = myTeamArray[0];
      return spAttackPanel::Card{card.cardSID, card.attack, card.bslv, card.at_time, cellsOf(card.garray),
                                 combinedCells(card)};
    };
    hooks.partyArmed = [this] { return sp_all && sp_all->spAllUsed(); };
    hooks.coattack = [this](const std::string& sid) { return facade_->getActiveCoattackObjects(sid); };
    // The bars are emptied here, on the press, and not when the damage lands. Whether party mode
    // is armed has to be read now, while sp_all still exists.
    hooks.pressed = [this] {
      game_.itemBoxClose();
      spUsed(sp_all && sp_all->spAllUsed());
      chainMovie_ = false;
      if (gs) gs->deleteBtn();
      if (hpl_) {
        hpl_->removeFromParent();
        hpl_.reset();
      }
    };
    // sp_all is dropped at the end of each special by deleteSpLayer, so it is made afresh here
    // when the panel is next added.
    hooks.added = [this] {
      if (!sp_all) {
        sp_all = std::make_unique<spAllMode>(
            scope_, std::dynamic_pointer_cast<platform::MovieClip>(child("sp_all")),
            [this] { return sp_layer ? sp_layer->panel() : nullptr; }, [this] { return spWidths(); });
      }
      sp_all->addSpCheckBtn();
    };
    hooks.chainMovie = [this] {
      chainMovie_ = true;
      if (gs) gs->addBtn();
      BAC->lastFrame();
    };
    // The attack is counted under the front card's bsa before anything is resolved, so a special
    // that meets an immune enemy or starts party mode counts too.
    hooks.effect = [this](double damage) {
      const std::string bsa = myTeamArray[0].bsa;
      (*TempStore::countersOfCurrentMission.numOfEachAttacksDone)[bsa] += 1;
      turn_.stop();
      spAllCheck(damage);
    };
    // A lost special still has to end through deleteSpLayer, since that is what hands the turn on
    // through returnAction.
    hooks.lost = [this] {
      if (sp_all) sp_all->giveUp();
      deleteSpLayer();
    };
    sp_layer = std::make_unique<spAttackPanel>(scope_, clip_, std::move(hooks), numberOr(Config::skillAtPlusNum(), 0),
                                               numberOr(Config::skillAtBase(), 1));
  }
  const bool full = lifeGaugeMath::spFull(state_.team[0].sp);
  // The value does not change; the call sets the bar to its end width and its "on" frame without a
  // tween.
  if (full) setSpBar(state_.team[0].num, state_.team[0].sp, false);
  sp_layer->check(full, canStart);
}

// Party mode costs each member the whole SP bar, an ordinary special only the front card's. The
// loop runs over a copy of the team while setSpBar writes to state_.team itself.
void battlePage::spUsed(bool all) {
  if (all) {
    for (const auto& m : std::vector<BattleState::Member>(state_.team)) setSpBar(m.num, 0, true);
  } else {
    setSpBar(state_.team[0].num, 0, true);
  }
}

void battlePage::spAllCheck(double damage) {
  // An icon still shown with the counter at 0 belongs to a party mode that has run out.
  if (state_.spAllCounter == 0 && sp_icon) {
    sp_icon->removeFromParent();
    sp_icon.reset();
  }
  // The length of the party mode is the number of entries in ch(): three entries give three turns,
  // and without sp_all it is 0.
  const int turns = sp_all ? static_cast<int>(sp_all->ch().size()) : 0;
  // PartyMode::start is called only when the mode is armed, because the tests before it
  // short-circuit. If it returns false, the press is carried out as an ordinary special with the
  // same damage.
  if (sp_all && sp_all->spAllUsed() && PartyMode::start(state_, state_.front(), turns)) {
    sp_all->giveUp();
    // The starting card is copied because another card may stand in front by the time spAllEffect
    // needs its motion, sounds and rarity.
    sp_all_data = myTeamArray[0];
    // The icon and the banner read the mode and counter from state_, so both must come after
    // PartyMode::start. The special's own damage is not dealt on this path.
    showSpIcon();
    const auto lines = PartyMode::bannerLines(state_.partyMode, turns);
    if (!spAllWindow_) spAllWindow_ = std::make_unique<spAllAttackWindow>(scope_, game_.menuLayer());
    spAllWindow_->spAllAttack(lines[0], lines[1], lines[2], scope_.guard([this] { deleteSpLayer(); }));
    return;
  }
  delaySpEffect(damage);
}

void battlePage::showSpIcon() {
  if (sp_icon) sp_icon->removeFromParent();
  sp_icon = platform::Library::instance().createAs<platform::MovieClip>("all_sp_icon");
  sp_icon->setName("all_sp_icon");
  sp_icon->setPosition(500, 10);
  sp_icon->setMouseEnabled(false);
  sp_icon->setMouseChildren(false);
  // Only the row of the running mode sets the frame and the two arrows; the other rows are
  // skipped.
  for (const auto& row : BattleVariables::spAllTitles()) {
    if (row.style != state_.partyMode) continue;
    sp_icon->gotoAndStop(row.style);
    sp_icon->child("up")->setVisible(row.up);
    sp_icon->child("down")->setVisible(row.down);
  }
  sp_icon->childAs<platform::TextField>("num")->setText(std::to_string(state_.spAllCounter));
  std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child("momc"))->addChild(sp_icon);
}

void battlePage::delaySpEffect(double damage) {
  const auto& card = myTeamArray[0];
  // A special is aimed at the first slot, whichever enemy the player had aimed at before.
  turn_.aim(0);
  const auto target = enemyClip(0);
  if (!target) return deleteSpLayer();
  // Slots and party indexes differ once an enemy has fallen: with enemy 0 gone, slot 0 holds enemy
  // 1, so state_.enemies must be read with 1.
  const int partyIndex = thumEnMcArray[0].num;
  // The title, sound and motion start here only if no motion is playing already; otherwise the
  // running one is kept.
  if (!BAC->playing()) {
    title(card.name_id + (card.style == "priest" ? "の回復魔法!" : "の特殊攻撃!"));
    playSound(card.spse);
    BAC->wp = motion(card.sp);
    BAC->addAttackMcAnim();
  }
  playSound(card.spdse);
  const bool traced = sp_layer && !sp_layer->phase().damages().empty();
  // The outcome is fixed before any clip moves. The branches below only show it, and each of them
  // must end in deleteSpLayer or the turn would stand still.
  const auto out = BattleSteps::resolveSpecial(state_, {damage, traced, card.spAll, boss_}, variant_, random_);
  switch (out.immunity) {
    case BattleRules::Immunity::SameElement:
      title(SAME_ELEMENT);
      // Halving green and blue turns the clip reddish for 0.5 s, and the second tween restores it
      // in the next 0.5 s. The 1000 ms wait below covers both.
      scope_.tween(*target, TweenVars().to("greenMultiplier", 0.5).to("blueMultiplier", 0.5).time(0.5));
      scope_.tween(*target, TweenVars().resetColour().time(0.5).delay(0.5));
      return scope_.setTimeout(1000, [this] { deleteSpLayer(); });
    case BattleRules::Immunity::EarthOnFlyer: {
      title(EARTH_ON_FLYER);
      const double y = target->y();
      // The clip swings up by 100 and back to its own y, for example 300, towards 200, then 300
      // again, in the same 0.5 s that the timeout waits.
      scope_.tween(*target, TweenVars().to("y", y).bezier("y", {y - 100, y}).time(0.5));
      return scope_.setTimeout(500, [this] { deleteSpLayer(); });
    }
    case BattleRules::Immunity::None:
      break;
  }
  if (out.heals) {
    if (sp_layer) sp_layer->remove();
    const double power = SpAttackPhase::skillPower(card.bslv, numberOr(Config::skillAtPlusNum(), 0),
                                                  numberOr(Config::skillAtBase(), 1));
    // The heal is worked out from the card's piety, its level through skillPower, and its rarity.
    // The damage passed in plays no part in the amount.
    const double amount = SpAttackPhase::priestHeal(card.piety, numberOr(Config::healingBasicPoint(), 0), power,
                                                   BattleVariables::RarityPercent(card.title));
    return magicHealing(amount, [this] { deleteSpLayer(); });
  }
  if (out.vital) title("攻撃は急所に命中!!");
  if (card.spAll) {
    // Records and clips are filled in one loop over the slots, so entry i of both is the same
    // enemy.
    platform::Value::List records;
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> clips;
    for (const auto& e : thumEnMcArray) {
      e.clip->child("enlife")->setVisible(true);
      records.push_back(platform::Value(platform::Record{{"hp", state_.enemies[e.num].fighter.hp}}));
      clips.push_back(e.clip);
    }
    la->allattack(out.damages, platform::Value(std::move(records)), clips, [this] {
      // An enemy's remaining life is kept as a gauge width, so it is read back from the clips once
      // they have moved. This must come before deleteSpLayer, because returnAction continues the
      // turn from that state.
      for (const auto& e : thumEnMcArray)
        BattleSteps::setEnemyGauge(state_, e.num, e.clip->child("enlife.gauge")->width());
      deleteSpLayer();
    });
    return;
  }
  target->child("enlife")->setVisible(true);
  // The party index and the clip are captured by value, so the callback still reaches the same
  // enemy whatever the slots hold by then.
  la->mattack(out.damages.front(), state_.enemies[partyIndex].fighter.hp, target, [this, partyIndex, target] {
    BattleSteps::setEnemyGauge(state_, partyIndex, target->child("enlife.gauge")->width());
    deleteSpLayer();
  });
}

// The common end of a special, whether it hit, healed, met an immune enemy, was lost or started
// party mode. The panel is only taken down and stays for reuse, while sp_all is destroyed, which
// also drops an armed party mode. On a closing page nothing happens, so no new turn step begins.
void battlePage::deleteSpLayer() {
  if (leaving_) return;
  if (sp_all) sp_all->deleteSpCheckBtn();
  sp_all.reset();
  if (sp_layer) sp_layer->remove();
  chainMovie_ = false;
  if (gs) gs->addBtn();
  returnAction();
}

// ---- party mode's tick ---------------------------------------------------------

bool battlePage::spAllEffect() {
  // The return value tells the caller who continues the turn: true means that support fire is
  // under way and spAllEffectAfter goes on after the hit, false that the caller must go on itself.
  if (sp_all) sp_all->addSpCheckBtn();
  if (state_.spAllCounter <= 0) {
    state_.partyMode.clear();
    return false;
  }
  const auto tick = PartyMode::tick(state_);
  if (tick == PartyMode::Tick::Ended) {
    if (sp_icon) sp_icon->removeFromParent();
    sp_icon.reset();
    return false;
  }
  // The number is written after the tick, so the icon shows the counter as the tick left it.
  if (sp_icon) sp_icon->childAs<platform::TextField>("num")->setText(std::to_string(state_.spAllCounter));
  // This is the starter as a fighter of the rules state; sp_all_data is the same card as master
  // data, used for its motion, sounds and rarity.
  const BattleFighter& starter = state_.partyModeCard;
  if (tick == PartyMode::Tick::Heal) {
    const auto& front = myTeamArray[0];
    // The heal mixes two cards: the level comes from whoever stands in front now, piety and rarity
    // from the card that started the mode.
    const double power = SpAttackPhase::skillPower(front.bslv, numberOr(Config::skillAtPlusNum(), 0),
                                                  numberOr(Config::skillAtBase(), 1));
    const double rarity = BattleVariables::RarityPercent(sp_all_data.title);
    // No follow-up is passed, so magicHealing neither brings the tap area back nor counts the
    // mastery, and the caller goes on while the bar is still filling.
    magicHealing(SpAttackPhase::priestHeal(starter.piety, numberOr(Config::healingBasicPoint(), 0), power, rarity) *
                 PartyMode::kHealShare);
    return false;
  }
  if (tick != PartyMode::Tick::SupportFire) return false;
  const auto target = enemyClip(0);
  if (!target) return false;
  const int partyIndex = thumEnMcArray[0].num;
  BAC->lastFrame();
  BAC->wp = motion(sp_all_data.wp);
  // The offset is drawn in whole pixels, x from -25 to 25 and y from 0 to 50: a draw of 0.5 gives
  // floor(25.5) = 25, so 0 for x and 25 for y.
  if (myTeamArray[0].style == "hunter")
    BAC->wp->setPosition(std::floor(random_.next() * 51) - 25, std::floor(random_.next() * 51));
  BAC->addAttackMcAnim();
  playSound(sp_all_data.se);
  // The hit sound plays once in either variant: here together with the shot, or in the callback
  // below when the blow has landed.
  if (!variant_.supportFireSoundsOnHit) playSound(sp_all_data.dse);
  target->child("enlife")->setVisible(true);
  const double hit = BattleSteps::supportFire(state_, random_);
  la->mattack(hit, state_.enemies[partyIndex].fighter.hp, target, [this, partyIndex, target] {
    BattleSteps::setEnemyGauge(state_, partyIndex, target->child("enlife.gauge")->width());
    if (variant_.supportFireSoundsOnHit) playSound(sp_all_data.dse);
    spAllEffectAfter();
  });
  return true;
}

void battlePage::spAllEffectAfter() {
  BAC->lastFrame();
  for (const auto& e : thumEnMcArray) e.clip->child("enlife")->setVisible(false);
  // A gauge narrower than 1 counts as fallen: 0.4 is a kill, exactly 1 is not. The callback of the
  // hit has already stored the new width, so this test sees it.
  const bool fell = std::any_of(thumEnMcArray.begin(), thumEnMcArray.end(),
                                [this](const EnemyClip& e) { return state_.enemies[e.num].gauge() < 1; });
  if (!fell) return setThum();
  // The card that started party mode made the kill.
  killTest(state_.partyModeCard.element);
}

// ---- heals -----------------------------------------------------------------------

void battlePage::magicHealing(double amount, std::function<void()> then) {
  if (!la) return;
  playSound("potion_se");
  auto layer = child("thumLayer");
  scope_.tween(*layer, TweenVars().to("alpha", 1).bezier("alpha", {0.1, 1}).time(2));
  auto bar = child("mylife.gauge");
  // The amount is in HP and is turned into bar width: with a maximum of 2000, a heal of 500 widens
  // the bar by 100.
  const double width = BattleItemEffects::magicHealingWidth(bar->width(), amount, state_.partyMaxHp);
  // The party's HP is taken over from TempStore::myHp only when the bar has finished; until then
  // state_.partyHp holds the old value.
  la->healing(bar, mg_, width, state_.partyMaxHp, scope_.guard([this, then] {
    state_.partyHp = TempStore::myHp;
    showLife();
    // The steps below belong to the priest's special alone, the caller that passes a follow-up.
    if (!then) return;
    if (gs) gs->addBtn();
    showStepUpCount(BattleRules::Mastery::HealingSpecial, 1);
    then();
  }));
}

void battlePage::magicHealingEn(double amount) {
  const auto candidates = BattleSteps::healCandidates(state_);
  // Every way out of this method leads to endEnemiesTurn, at once or after the bar has moved, so a
  // heal without a target cannot hold up the turn.
  if (candidates.empty() || !la) return endEnemiesTurn();
  // A draw of 0.5 among three candidates gives 1.5, cut to index 1. The min keeps a draw of 1 on
  // the last index, and size() - 1 cannot wrap because an empty list has already returned.
  const int picked = candidates[std::min(candidates.size() - 1,
                                         static_cast<size_t>(random_.next() * static_cast<double>(candidates.size())))];
  for (const auto& e : thumEnMcArray) {
    if (e.num != picked) continue;
    auto gauge = e.clip->child("enlife.gauge");
    // A gauge that is already full leaves the loop for the plain end of the turn below, without
    // sound or flash.
    if (gauge->width() >= BattleItemEffects::kEnemyFull) break;
    playSound("potion_se");
    const double width = BattleItemEffects::enemyHealingWidth(gauge->width(), amount, state_.enemies[picked].fighter.hp);
    la->enhealing(gauge, mge_, width, BattleItemEffects::kEnemyFull, [this, picked, gauge] {
      BattleSteps::setEnemyGauge(state_, picked, gauge->width());
      endEnemiesTurn();
    });
    return;
  }
  endEnemiesTurn();
}

// ---- the item-use protocol -------------------------------------------------------

bool battlePage::itemEffect(const ItemEffectCall& call) {
  if (!turn_.begun() || state_.team.empty()) return false;
  // A throw is no entry of the effect table, so it is taken out before the lookup.
  if (call.method == "ItemAttack") return call.thrown && itemAttack(*call.thrown);
  const auto* effect = BattleItemEffects::find(call.method);
  if (!effect) return false;
  if (effect->escape) {
    // True means that the call was carried out, and a flight the rules refuse counts as that too;
    // only a variant without flight answers false.
    if (!variant_.offersEscape) return false;
    escape();
    return true;
  }
  if (effect->curesPoison) {
    playSound("potion_se");
    // Poison is held twice, in the fight and in the run state. Either one is enough to clear both,
    // as a stored poison left behind would outlive this battle.
    if (state_.partyPoison.running() || TempStore::poison.has_value()) {
      poisonChecker(state_).reset();
      TempStore::poison.reset();
      showPartyPoison();
    }
    return true;
  }
  if (effect->curesParalysis) {
    playSound("potion_se");
    paralysisChecker(state_).paralysisClear();
    return true;
  }
  // The HP and SP potions do nothing on a full bar (the item is spent all the same).
  if (effect->spAll == 0 && effect->hp > 0 && child("mylife.gauge")->width() >= BattleItemEffects::kHpFull) return true;
  // Only the front card's own bar is tested. A potion for the whole party has spFront 0 and runs
  // on even when the front bar is full.
  if (effect->spFront > 0 && lifeGaugeMath::spFull(state_.team[0].sp)) return true;
  playSound("potion_se");
  if (effect->hp > 0) healingAction(effect->hp);
  // The targets are collected as set-up indexes, which is what setSpBar expects. A pure HP potion
  // fills the list as well, but its SP amount of 0 leaves it unused.
  std::vector<int> nums;
  if (effect->spFront > 0) nums.push_back(state_.team[0].num);
  else
    for (const auto& m : state_.team) nums.push_back(m.num);
  const double sp = effect->spFront > 0 ? effect->spFront : effect->spAll;
  if (sp > 0) spHealingAction(nums, sp);
  return true;
}

// Unlike in magicHealing, the amount is already a bar width and not HP, so the same potion fills
// the same share of the bar whatever the party's maximum is.
void battlePage::healingAction(double amount) {
  auto layer = child("thumLayer");
  scope_.tween(*layer, TweenVars().to("alpha", 1).bezier("alpha", {0.1, 1}).time(2));
  auto bar = child("mylife.gauge");
  const double width = BattleItemEffects::healed(bar->width(), amount, BattleItemEffects::kHpFull);
  la->healing(bar, mg_, width, state_.partyMaxHp, scope_.guard([this] {
    state_.partyHp = TempStore::myHp;
    showLife();
  }));
}

void battlePage::spHealingAction(const std::vector<int>& nums, double amount) {
  // Each member's current SP is looked up by num, since the list holds set-up indexes while
  // state_.team has its own order.
  for (int num : nums) {
    double now = 0;
    for (const auto& m : state_.team)
      if (m.num == num) now = m.sp;
    setSpBar(num, BattleItemEffects::healed(now, amount, BattleItemEffects::kSpFull), true);
  }
  scope_.tween(*mg_, TweenVars().to("alpha", 0).bezier("alpha", {1, 0}).time(1));
  auto layer = child("thumLayer");
  scope_.tween(*layer, TweenVars().to("alpha", 1).bezier("alpha", {0.1, 1}).time(2));
  // After the blink the SP panel is checked again; a special can start only
  // in the party's turn before its first tap, else the button stays off
  // until the next turn opens.
  scope_.setTimeout(2000, [this] { spAttackCheck(turn_.specialCanStart(windowRunning(), chainIgnoresPresses())); });
}

bool battlePage::itemAttack(const ItemThrow& thrown) {
  // Refused before anything is armed, so the false answer leaves the fight unchanged.
  if (thumEnMcArray.empty()) return false;
  // Armed until the party's next attack has used it: a press now opens the
  // tap window (its first tap), counts one more tap in a running one, or is
  // a press of the enemies' turn. A throw that comes during a special stays
  // armed for the next attack and presses nothing.
  item_attack = thrown;
  // While this clip still stands, presses are not being taken yet. It is removed and presses are
  // switched on first, so that the Action call below counts.
  if (hpl_) {
    hpl_->removeFromParent();
    hpl_.reset();
    turn_.takePresses();
    if (gs) gs->addBtn();
  }
  Action();
  return true;
}

void battlePage::throwTimer() {
  turn_.stop();
  const int slot = turn_.target();
  const auto target = enemyClip(slot);
  // A copy is needed because the closing step clears item_attack, while the branches and their
  // callbacks still use the throw.
  const ItemThrow thrown = *item_attack;
  if (!target) {
    // With no enemy in the aimed slot the throw is dropped and the turn goes on.
    item_attack.reset();
    return returnAction();
  }
  const int partyIndex = thumEnMcArray[slot].num;
  const auto out = BattleSteps::resolveThrow(state_, slot, turn_.acount(), thrown.damage, thrown.element, thrown.all,
                                             numberOr(Config::enavoidPercent(), 0), random_,
                                             variant_.throwCriticalDoubles);
  // The shared end of each outcome below, a dodge or an immune target included. The poison draw
  // comes first, then the throw is disarmed, and this must precede returnAction or the next attack
  // would use it again.
  const auto after = [this, partyIndex, thrown] {
    if (BattleSteps::throwPoison(state_, partyIndex, thrown.poison.value_or(0), random_)) {
      if (auto clip = enemyClip(turn_.target())) clip->child("pmark")->setVisible(true);
    }
    item_attack.reset();
    returnAction();
  };
  if (out.tap.immunity == BattleRules::Immunity::SameElement) {
    title(SAME_ELEMENT);
    return scope_.setTimeout(1000, after);
  }
  if (out.tap.immunity == BattleRules::Immunity::EarthOnFlyer) {
    title(EARTH_ON_FLYER);
    return scope_.setTimeout(500, after);
  }
  if (out.tap.dodged) {
    title(ENEMY_DODGED);
    const double x = target->x();
    // The dodge swings the clip 100 to the right and back to its own x within the 0.5 s that the
    // timeout waits.
    scope_.tween(*target, TweenVars().to("x", x).bezier("x", {x + 100, x}).time(0.5));
    return scope_.setTimeout(500, after);
  }
  // Only a throw that lands gets this far, so the sound, the critical title and the hit count are
  // not shown for immune or dodged ones.
  playSound(myTeamArray[0].dse);
  if (out.tap.critical) title(CRITICAL);
  showHits(out.tap.landed);
  // A single-target throw moves one gauge; one on all enemies goes on below, with records and
  // clips in slot order as for a special.
  if (!thrown.all) {
    la->mattack(out.tap.damage, state_.enemies[partyIndex].fighter.hp, target, [this, partyIndex, target, after] {
      BattleSteps::setEnemyGauge(state_, partyIndex, target->child("enlife.gauge")->width());
      after();
    });
    return;
  }
  platform::Value::List records;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> clips;
  for (const auto& e : thumEnMcArray) {
    e.clip->child("enlife")->setVisible(true);
    records.push_back(platform::Value(platform::Record{{"hp", state_.enemies[e.num].fighter.hp}}));
    clips.push_back(e.clip);
  }
  la->allattack(out.damages, platform::Value(std::move(records)), clips, [this, after] {
    for (const auto& e : thumEnMcArray)
      BattleSteps::setEnemyGauge(state_, e.num, e.clip->child("enlife.gauge")->width());
    after();
  });
}

// ---- the flight --------------------------------------------------------------------

void battlePage::escape() {
  auto options = std::make_shared<DialogOptions>();
  options->height = 250;
  // Whether flight is possible depends on the boss flag and the quest's label, not on chance.
  // After a refusal the fight goes on once the dialog is tapped.
  if (!BattleItemEffects::escapeAllowed(boss_, questObject.label)) {
    options->action = scope_.guard([this](const std::vector<DialogArg>&) { movThumAfterRefusal(); });
    comment_util->commentWindow(NO_ESCAPE, false, options);
    return;
  }
  escaping_ = true;
  autoSign_->setVisible(false);
  turn_.stop();
  game_.itemBoxClose();
  // The back button is shown blocked and also made deaf, so the player cannot open the quit dialog
  // during the flight.
  frameOf(child("prevBtn"), "block");
  child("prevBtn")->setMouseEnabled(false);
  if (gs) gs->deleteBtn();
  game_.stopSound();
  playSound("escape_se");
  // This also sets itemsFading_, which makes a later spAttackCheck return at once.
  deleteBattleItems();
  scope_.tween(*child("monsterMc"), TweenVars().to("alpha", 0).time(0.5).transition("linear"));
  // No reward, and the job mastery of this battle is not kept.
  state_.countersForThisBattle.clear();
  // The page is left only when the dialog is tapped, and the guard ties that callback to the
  // page's scope.
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { leaveByFlight(); });
  comment_util->commentWindow(ESCAPED, false, options);
}

// A refused flight costs the turn only when the turn object says so for the present window;
// otherwise play goes on where it stood.
void battlePage::movThumAfterRefusal() {
  if (turn_.refusedFlightEndsTurn(windowRunning())) startEnemiesTurn();
}

void battlePage::leaveByFlight() { deleteEn(); }

}  // namespace qwd
