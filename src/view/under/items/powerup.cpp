/*
 * Runs a fusion in two visits to the page, with params_ carrying the outcome between them. On the
 * first, enter() loads the cards and show() has decide() compute the experience, cost, levels and
 * skill rise; start() then leads to goToMovie(), which may raise the experience and hands params_
 * to the movie page. On the second, with `completedMixup` set, sendFusion(), sendCounter() and
 * afterFusion() run in turn, each started by the success of the one before. The amounts sent are
 * those decided before the movie, not computed again on return.
 */
#include "view/under/items/powerup.h"

#include <cmath>

#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/statics/Card.h"
#include "models/statics/Config.h"
#include "platform/core/SeededRandom.h"
#include "platform/display/MovieClip.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/under/items/itemsKit.h"
#include "view/under/items/parameterController.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::DisplayObjectContainer;
using platform::Record;
using platform::Value;

namespace {
constexpr std::string_view kSlotLabels[] = {"selected", "normal"};
constexpr const char* kTexts[] = {"get_exp", "cost_money", "next_exp", "lv",   "name_id", "attack",  "defence",
                                  "hp",      "exp",        "element",  "style", "stars",  "bslv",    "sslv"};
constexpr const char* kMarkers[] = {"lv_up", "hp_up", "bslv_up", "sslv_up", "attack_up", "defence_up"};
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text},        {"get_exp", ChildKind::Text},       {"cost_money", ChildKind::Text},
    {"next_exp", ChildKind::Text},     {"lv", ChildKind::Text},            {"name_id", ChildKind::Text},
    {"attack", ChildKind::Text},       {"defence", ChildKind::Text},       {"hp", ChildKind::Text},
    {"exp", ChildKind::Text},          {"element", ChildKind::Text},       {"style", ChildKind::Text},
    {"stars", ChildKind::Text},        {"bslv", ChildKind::Text},          {"sslv", ChildKind::Text},
    {"img", ChildKind::Container},     {"expBar.bar", ChildKind::Any},     {"levelUp", ChildKind::Any},
    {"lv_up", ChildKind::Any},         {"hp_up", ChildKind::Any},          {"bslv_up", ChildKind::Any},
    {"sslv_up", ChildKind::Any},       {"attack_up", ChildKind::Any},      {"defence_up", ChildKind::Any},
    {"item0", ChildKind::Clip, kSlotLabels}, {"item4", ChildKind::Clip, kSlotLabels}, {"item0.lv", ChildKind::Text},
    {"item0.title", ChildKind::Text},  {"item0.thum.img", ChildKind::Container}, {"prevBtn", ChildKind::Any},
    {"prevBtn.btnText", ChildKind::Text}, {"allBtn", ChildKind::Any},  {"select", ChildKind::Text},
    {"mixBtn", ChildKind::Any},        {"mixTitle", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"powerupPage", kPage}};

std::vector<std::string> idList(const Value& v) {
  std::vector<std::string> out;
  if (v.isList())
    for (const auto& e : v.asList())
      if (e.isText()) out.push_back(e.asText());
  return out;
}

double roll100() { return platform::SeededRandom::shared().next() * 100; }
}  // namespace

std::span<const SymbolUse> powerup::symbolUses() { return kUses; }

powerup::powerup(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

// Defined here because the header only forward-declares classes held by unique_ptr, and deleting
// them needs their full definitions.
powerup::~powerup() = default;

void powerup::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  targetID_ = params_.get("select_item_id").textOr("");
  PageWiring::label(*clip_, "title", TITLE);
  for (const char* t : kTexts) PageWiring::label(*clip_, t, "");
  PageWiring::label(*clip_, "get_exp", "0");
  PageWiring::label(*clip_, "cost_money", "0");
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "mixTitle", "強化開始!");
  for (const char* m : kMarkers) clip_->child(m)->setVisible(false);
  clip_->child("levelUp")->setVisible(false);
  clip_->child("mixBtn")->setVisible(false);
  clip_->child("mixTitle")->setVisible(false);
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  pictures_ = std::make_unique<cardImgController>("thum_item");
  if (facade_) processor_ = std::make_unique<TaskProcessor>(*facade_, game_);
  // Going back sets the picker to choosing a target and empties the fodder list, so fodder picked
  // for this target does not carry over to the next.
  PageWiring::button(scope_, *clip_, "prevBtn", [this] {
    params_.set("select_item_type", "power");
    params_.set("power_selected_list", Value::List{});
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::select_list, Transition::right);
  });
  PageWiring::button(scope_, *clip_, "allBtn", [this] {
    params_.set("select_item_type", "power_list_select");
    TempStore::setParamsForNextPage(params_);
    game_.autoPageChange(Pages::select_list, Transition::left);
  });
  PageWiring::button(scope_, *clip_, "mixBtn", [this] { start(); });
  PageWiring::label(*clip_, "select", params_.get("select_item_type").textOr("") == "power_list_select" ? "再選択する" : "選択する");
  if (facade_) enter();
}

void powerup::enter() {
  if (params_.get("completedMixup").isFlag() && params_.get("completedMixup").asFlag()) {
    params_.set("select_item_type", "power");
    return sendFusion();
  }
  auto fodderIDs = idList(params_.get("power_selected_list"));
  auto ids = fodderIDs;
  // The target must go last, as the callback takes cards.back() as the target and the rest as
  // fodder. With fodder f1 and f2 and target t the request is f1, f2, t; with no fodder it is t
  // alone.
  ids.push_back(targetID_);
  facade_->getCardOwnedObjectByIDs(ids)
      .then(scope_.guard([this](const std::vector<CardOwnedObject>& cards) {
              std::vector<CardOwnedObject> fodder(cards.begin(), cards.end() - 1);
              show(cards.back(), fodder);
            }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("powerup", 1, "the cards failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { enter(); }));
            }))
      .done();
}

// Fills fodder_ and writes the outcome into params_, where show(), goToMovie() and sendFusion()
// read it. It starts by emptying fodder_, so it can run again; each run with fodder draws the
// skill rise anew.
void powerup::decide(const CardOwnedObject& target, const std::vector<CardOwnedObject>& fodder) {
  fodder_.clear();
  for (const auto& f : fodder) {
    auto owned = Me::my ? Me::my->cardsOwned().findOneByID(f.cardOwnedID) : nullptr;
    // A fodder card not found among the player's owned cards gives 0 experience and keeps the
    // element from its own record, but it still counts in fodder_.size() for the cost and the
    // skill rise.
    fodder_.push_back({owned ? owned->expToGive() : 0, owned ? std::string(*owned->base()->attribute) : f.element,
                       f.cardSID, f.title});
  }
  const FusionRules::Target t{target.element, target.cardSID, target.level};
  const double exp = FusionRules::totalGetExp(fodder_, t, Config::effOfSameAttribute());
  params_.set("totalGetExp", exp);
  params_.set("moneyToConsume", FusionRules::moneyToConsume(target.level, fodder_.size()));
  params_.set("levelUpNum", facade_->getLevelupNumOfCardAfterTrained(target.cardOwnedID, exp));
  std::string skill = "none";
  if (!fodder_.empty()) {
    auto owned = Me::my->cardsOwned().findOneByID(target.cardOwnedID);
    FusionRules::SkillChance s{FusionRules::canRise(target.bslv, owned->base()->skillLevelMax),
                               FusionRules::canRise(target.sslv, owned->base()->partySkillLevelMax), target.bslv,
                               target.sslv};
    // The two draws sit in separate declarators, which C++ evaluates left to right. As direct
    // arguments of skillUp() their order would be unspecified, and pick and chance could swap for
    // the same seed.
    const double pick = roll100(), chance = roll100();
    skill = FusionRules::skillUp(s, static_cast<int>(fodder_.size()), FusionRules::sameRace(fodder_, t), pick, chance);
  }
  params_.set("skill_up", skill);
}

// Calls decide() first because the labels, bar and button depend on the params_ it writes. It also
// serves afterFusion(), which passes no fodder and so gets empty slots and no fusion button.
void powerup::show(const CardOwnedObject& target, const std::vector<CardOwnedObject>& fodder) {
  decide(target, fodder);
  auto& c = *clip_;
  const double exp = params_.get("totalGetExp").numberOr(0), money = params_.get("moneyToConsume").numberOr(0);
  PageWiring::label(c, "get_exp", countText(exp, Rounding::None));
  PageWiring::label(c, "cost_money", countText(money, Rounding::None));
  const double nextExp = facade_->getExpDiffNeededToNext(target.cardOwnedID);
  // -1 is a marker, not an amount: the remainder then shows as dashes and the level in red.
  // Otherwise the remainder is what is still missing, so with 100 needed and 30 already gained it
  // reads 70, before any fodder is counted.
  if (nextExp == -1) {
    PageWiring::label(c, "next_exp", "----");
    PageWiring::label(c, "lv", "<font color='#FF0000'>" + countText(target.level, Rounding::None) + "</font>", true);
  } else {
    PageWiring::label(c, "next_exp", countText(nextExp - target.expDiff, Rounding::None));
    PageWiring::label(c, "lv", countText(target.level, Rounding::None));
  }
  const auto bar = FusionRules::bar(target.expDiff, exp, nextExp);
  // The lower bound keeps a sliver of the bar at zero progress: a computed width of 0 becomes 1,
  // while 40 stays 40.
  c.child("expBar.bar")->setWidth(std::max(1.0, bar.width));
  c.child("levelUp")->setVisible(bar.levelUp);
  PageWiring::label(c, "name_id", target.name_id);
  PageWiring::label(c, "attack", countText(target.attack, Rounding::None));
  PageWiring::label(c, "defence", countText(target.defence, Rounding::None));
  PageWiring::label(c, "hp", countText(target.hp, Rounding::None));
  PageWiring::label(c, "exp", countText(target.exp, Rounding::None));
  PageWiring::label(c, "element", itemsKit::elementName(target.element));
  PageWiring::label(c, "style", itemsKit::jobName(target.style));
  PageWiring::label(c, "stars", target.stars);
  PageWiring::label(c, "bslv", countText(target.bslv, Rounding::None));
  PageWiring::label(c, "sslv", countText(target.sslv, Rounding::None));
  for (const char* m : kMarkers) c.child(m)->setVisible(false);
  pictures_->deleteAllCardImg();
  pictures_ = std::make_unique<cardImgController>("thum_item");
  pictures_->addCardImg(itemsKit::holderIn(*c.childAs<DisplayObjectContainer>("img")), itemsKit::sourceOf(target))
      .otherwise([](const platform::Error&) {});
  for (size_t i = 0; i < 5; ++i) {
    auto slot = c.childAs<platform::MovieClip>("item" + std::to_string(i));
    slot->setMouseEnabled(false);
    slot->setMouseChildren(false);
    if (i >= fodder.size()) {
      slot->gotoAndStop("normal");
      PageWiring::label(*slot, "lv", "");
      PageWiring::label(*slot, "title", "");
      continue;
    }
    slot->gotoAndStop("selected");
    PageWiring::label(*slot, "lv", fodder[i].level > 0 ? "lv:" + countText(fodder[i].level, Rounding::None) : "");
    PageWiring::label(*slot, "title", fodder[i].cost > 0 ? "cost" + countText(fodder[i].cost, Rounding::None) : "");
    pictures_->addCardImg(itemsKit::holderIn(*slot->childAs<DisplayObjectContainer>("thum.img")), itemsKit::sourceOf(fodder[i]))
        .otherwise([](const platform::Error&) {});
  }
  // Money equal to the cost is enough. The button needs both money and fodder: without fodder it
  // is hidden with no message, while with fodder but too little money the cost turns red and a
  // dialog names the sum.
  const bool enough = Me::my && Me::my->money >= money;
  c.child("mixBtn")->setVisible(!fodder.empty() && enough);
  c.child("mixTitle")->setVisible(!fodder.empty() && enough);
  if (!fodder.empty() && !enough) {
    PageWiring::label(c, "cost_money", "<font color='#ff0000'>" + countText(money, Rounding::None) + "</font>", true);
    // The closing font tag here ends the one opened at the end of kNoMoney, so the two texts must
    // change together.
    comment_->commentWindow(std::string(kNoMoney) + countText(money, Rounding::None) + "</font>", false,
                            std::make_shared<DialogOptions>());
  }
  ready_ = true;
}

// Relies on fodder_ as decide() left it. When rareWarning() holds, the movie waits for the
// dialog's action; otherwise it starts at once.
void powerup::start() {
  if (!FusionRules::rareWarning(fodder_)) return goToMovie();
  auto options = std::make_shared<DialogOptions>();
  options->talk = Value(true);
  options->height = 100;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { goToMovie(); });
  comment_->commentWindow(RARE_WARNING, true, options);
}

// Meant to run once per decide(): an excellent result reads totalGetExp and writes the raised
// value back, so a second run would start from the raised amount.
void powerup::goToMovie() {
  RandomUniformedPercent draw;
  const auto picked = draw.get(FusionRules::excellentWeights(Config::probOfExcellent()));
  // Index 0 of the weights means excellent, and no pick counts as ordinary. Bonus time then makes
  // the result excellent whatever the draw gave.
  bool excellent = picked && *picked == 0;
  if (Config::isBonusTime(itemsKit::localHour())) excellent = true;
  params_.set("excellent", excellent);
  if (excellent) {
    const double exp = FusionRules::excellentExp(params_.get("totalGetExp").numberOr(0), Config::effOfExcellent());
    params_.set("totalGetExp", exp);
    // The levels gained follow from the experience, so they are computed again from the new
    // amount; the cost and the skill rise stay as decided.
    params_.set("levelUpNum", facade_->getLevelupNumOfCardAfterTrained(targetID_, exp));
  }
  game_.outUnderMenuWidthStopSound();
  TempStore::setParamsForNextPage(params_);
  game_.autoPageChange(Pages::mix);
}

void powerup::sendFusion() {
  if (!Me::my) return;
  const auto lost = idList(params_.get("power_selected_list"));
  const std::string skill = params_.get("skill_up").textOr("none");
  // At most one of the two flags is true: "battle" gives true and false, "siege" false and true,
  // "none" or a missing entry false twice.
  Me::my->powerUp(targetID_, params_.get("totalGetExp").numberOr(0), params_.get("moneyToConsume").numberOr(0), lost,
                  skill == "battle", skill == "siege")
      .then(scope_.guard([this, n = static_cast<double>(lost.size())] { sendCounter(n); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("powerup", 1, "card/powerUp failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { sendFusion(); }));
            }))
      .done();
}

// A step of its own, so a failure here retries the counter alone and does not send the fusion a
// second time.
void powerup::sendCounter(double fodder) {
  Me::my->addToCounter(Me::counterName_general, Record{{"trainingConsumingCounter", fodder}})
      .then(scope_.guard([this] { afterFusion(); }),
            scope_.guard([this, fodder](const platform::Error& e) {
              Logger::log("powerup", 1, "users/addToCounter failed: " + e.message());
              game_.loadingOut(scope_.guard([this, fodder] { sendCounter(fodder); }));
            }))
      .done();
}

void powerup::afterFusion() {
  // completedMixup must be gone before enter() can run again, or the retry below would send the
  // fusion once more. The fodder list is emptied too, as enter() would otherwise ask for the
  // consumed cards.
  for (const char* k : {"completedMixup", "levelUpNum", "skill_up", "excellent", "totalGetExp", "moneyToConsume"})
    params_.erase(k);
  params_.set("power_selected_list", Value::List{});
  facade_->getCardOwnedObjectByID(targetID_)
      .then(scope_.guard([this](const CardOwnedObject& card) {
              const std::vector<std::string> logics = {LogicToJudge::trainingStatus, LogicToJudge::trainingConsumingCounter};
              processor_->finalizeTasksAndShow(logics)
                  .then(scope_.guard([this, card] {
                    // Runs only once the task step has succeeded. The lambda holds its own copy of
                    // `card` because the outer callback's reference may have ended by then.
                    show(card, {});
                    if (card.bonusPoint != 0) {
                      box_ = std::make_unique<parameterController>(scope_, facade_, clip_, game_, "upmenu", card);
                      box_->setItempbox();
                      box_->getParams();
                      for (const char* m : kMarkers) clip_->child(m)->setVisible(false);
                    }
                  }))
                  .done();
            }),
            scope_.guard([this](const platform::Error& e) {
              // The fusion is sent; entering again shows the grown card.
              Logger::log("powerup", 1, "the grown card failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { enter(); }));
            }))
      .done();
}

// The box is told to discard before it is destroyed. It is tested first because it exists only
// after a fusion that left bonus points.
void powerup::closeContents() {
  if (box_) box_->discard();
  box_.reset();
  if (pictures_) pictures_->deleteAllCardImg();
  if (comment_) comment_->closeCommentWindow();
  for (size_t i = 0; i < 5; ++i)
    clip_->childAs<DisplayObjectContainer>("item" + std::to_string(i) + ".thum.img")->removeChildren();
  ready_ = false;
}

}  // namespace qwd
