/*
 * Fills the mock strengthening, bonus and team screens as the timeline passes. prepare() asks for
 * the tutorial card at frame 3 and _displayRareCard() stores it in data, which cardRow(),
 * cardDetail() and partyView() read from frame 73 on. The answer may come after any of those
 * frames, so each of them tests data first and writes nothing without it. The header and bonus box
 * show fixed texts that need no card.
 */
#include "view/under/tutorial/scene/TutorialScene004.h"

#include <cmath>

#include "models/dataController.h"
#include "platform/core/Value.h"
#include "utils/cardImgController.h"
#include "utils/countText.h"
#include "view/under/tutorial/display/HeaderNormal.h"

namespace qwd {

namespace {
// Rounds down after dividing: 159 / 6 = 26.5 is shown as "26".
std::string sixth(double n) { return countText(n / 6, Rounding::Floor); }
// The bonus box's parameters in its order: strength, vitality, intelligence,
// piety, agility, luck.
constexpr const char* kBonusShown[] = {"17", "11", "15", "7", "10", "8"};
}  // namespace

const FrameAction<TutorialScene004> TutorialScene004::kScript[] = {
    {1, &TutorialScene004::clearNickName},  {3, &TutorialScene004::prepare},
    {4, &TutorialScene004::raduosQuiet},    {48, &TutorialScene004::raduosQuiet},
    {73, &TutorialScene004::costRow},       {139, &TutorialScene004::halt},
    {149, &TutorialScene004::bonusShown},   {160, &TutorialScene004::bonusSpent},
    {195, &TutorialScene004::costRowAgain}, {205, &TutorialScene004::cardDetail},
    {215, &TutorialScene004::partyAlone},   {217, &TutorialScene004::partyOfTwo},
    {266, &TutorialScene004::raduos2Quiet},
};

TutorialScene004::PartyFigures TutorialScene004::partyFigures(double cost, double attack, double defence, double hp,
                                                              bool withSecond) {
  // A card of cost 10 and attack 100 gives "22/25", "cost:10" and attack "26" with the second
  // member, since (100 + 59) / 6 is floored once; flooring each part would give 16 + 9 = 25. The
  // second figure stays the card's own cost in both views.
  return {countText(cost + (withSecond ? 12 : 0), Rounding::None) + "/25", "cost:" + countText(cost, Rounding::None),
          sixth(attack + (withSecond ? 59 : 0)), sixth(defence + (withSecond ? 45 : 0)),
          sixth(hp + (withSecond ? 51 : 0))};
}

TutorialScene004::TutorialScene004(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)), dc(dataController::getInstance()) {
  addFrameActions<TutorialScene004>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

TutorialScene004::~TutorialScene004() = default;

void TutorialScene004::prepare() {
  if (auto h = header()) {
    h->showNewPlayer();
    h->setField("umoney", "500");
  }
  // The header is already filled by now; without a controller only the card data is missing.
  if (!dc) return;
  // A failed draw leaves `data` unset; the battle lesson asks again.
  try {
    // Two kinds of failure are caught: otherwise() takes one reported through the answer, the
    // catch one thrown by the call itself. The answer goes through scope_ because it writes to
    // this scene.
    dc->tryGachaTutorial()
        .then(scope_.guard([this](const CardOwnedObject& card) { _displayRareCard(card); }))
        .otherwise([](const platform::Error&) {});
  } catch (const platform::Error&) {
    // No player to draw for: the card frames keep their drawing.
  }
}

void TutorialScene004::bonusShown() {
  if (auto h = header()) {
    // nickName is emptied at frame 1, so a name shown here has to be written after that.
    h->setField("uname", nickName);
    h->showNewPlayer();
    h->setField("umoney", "350");
  }
  setText("pbox.ppoint", "1");
  // Fills count0 to count5 from the table by position; the bound 6 must match the table's length.
  for (int i = 0; i < 6; ++i) setText("pbox.count" + std::to_string(i), kBonusShown[i]);
}

// Acts out spending the single point on the first parameter: points go from 1 to 0 and count0 from
// 17 to 18, leaving the other five as bonusShown() wrote them.
void TutorialScene004::bonusSpent() {
  setText("pbox.ppoint", "0");
  setText("pbox.count0", "18");
}

void TutorialScene004::picture(std::string_view target) {
  auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findChild(target));
  if (!holder || !data) return;
  // The controller is kept in a member so that it outlives this call; the next picture replaces
  // it.
  cic = std::make_unique<cardImgController>("thum_item");
  cardImgSource source = cardImgSource::fromCardObject(*data);
  // A picture that cannot be composed leaves the frame's drawing.
  cic->addCardImg(holder, source).otherwise([](const platform::Error&) {});
}

// Shared by frames 73 and 195, which differ only in the title: cost 10 reads "cost10" at the first
// and "cost:10" at the second.
void TutorialScene004::cardRow(const std::string& costTitle) {
  if (!data) return;
  picture("rareThum.thum.img");
  setText("rareThum.title", costTitle + countText(data->cost, Rounding::None));
  setText("rareThum.lv", "lv." + countText(data->level, Rounding::None));
}

// Shows attack, defence and HP undivided, unlike partyView(), which shows sixths.
void TutorialScene004::cardDetail() {
  if (!data) return;
  picture("img");
  setText("name_id", data->name_id);
  setText("element", data->element);
  setText("attack", countText(data->attack, Rounding::None));
  setText("defence", countText(data->defence, Rounding::None));
  setText("style", data->style);
  setText("hp", countText(data->hp, Rounding::None));
  setText("lv", countText(data->level, Rounding::None));
  setText("bsa", data->bsa_name);
  setText("ssa", data->ssa_name);
  setText("bslv", countText(data->bslv, Rounding::None));
  setText("sslv", countText(data->sslv, Rounding::None));
}

// Frames 215 and 217 write the same fields, so the second pass replaces the figures for one member
// with those for two. Skill name and level are the drawn card's in both.
void TutorialScene004::partyView(bool withSecond) {
  if (!data) return;
  picture("thum.img");
  const PartyFigures f = partyFigures(data->cost, data->attack, data->defence, data->hp, withSecond);
  setText("all_cost", f.allCost);
  setText("cost", f.cost);
  setText("attack", f.attack);
  setText("defence", f.defence);
  setText("hp", f.hp);
  setText("ssa", data->ssa_name);
  setText("lv", countText(data->level, Rounding::None));
}

}  // namespace qwd
