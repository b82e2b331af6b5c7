#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Promise.h"

namespace qwd {

class Card;
class EventProcessor;

// What one press of a developer-menu row did.
struct debugOutcome {
  enum class Kind {
    Refused,  // a check failed: `message` says why; nothing was sent
    Sent,     // requests were started: `requests` settles once all have
    Done,     // changed the device's state only
    Hidden,   // the panel slid away
  };
  Kind kind = Kind::Done;
  std::string message;
  platform::Promise<void> requests = platform::Promise<void>::resolved();

  static debugOutcome refused(std::string why) { return of(Kind::Refused, std::move(why)); }
  static debugOutcome sent(platform::Promise<void> p) { return of(Kind::Sent, {}, std::move(p)); }
  static debugOutcome done() { return of(Kind::Done); }
  static debugOutcome hidden() { return of(Kind::Hidden); }

 private:
  static debugOutcome of(Kind kind, std::string message = {},
                         platform::Promise<void> requests = platform::Promise<void>::resolved()) {
    debugOutcome o;
    o.kind = kind;
    o.message = std::move(message);
    o.requests = std::move(requests);
    return o;
  }
};

// The actions of the developer menu's rows: each reads its row's field (and
// a list row's place), runs its checks and starts the requests it makes
// through the player's ordinary modifier calls (`Me::my` and
// `dataController::instance` at the time of the press). A failed check sends
// nothing. Every request of an action starts at once, except the card
// power-ups after new cards, which run one after another; the outcome's
// promise settles once every request has, failing with the first failure.
// Event thread only.
class debugActions {
 public:
  // What the actions need of the panel.
  class Host {
   public:
    virtual ~Host() = default;
    // Slides the panel away, past its retracted place.
    virtual void hidePanel() = 0;
    // A story-event player on the panel for the scene "city", made anew for
    // each event finished (one player finishes one event at a time), kept
    // until the next action.
    virtual EventProcessor& eventFinisher() = 0;
  };

  static constexpr const char* INVALID_PLACE = "無効な場所IDです";
  static constexpr const char* INVALID_MISSION = "有効な数値を入力してください(1以上)";
  static constexpr const char* INVALID_ENEMY = "無効な敵IDです";
  static constexpr const char* KNOWN_ENEMY = "そいつ、もう知っとる！";
  static constexpr const char* INVALID_NUMBER = "有効な数値を入力してください";
  static constexpr const char* LEVEL_NOT_ABOVE = "今現在のレベルより大きい値でないといけません";
  static constexpr const char* INVALID_AMOUNT = "有効な個数を入力してください";
  static constexpr const char* AT_MAXIMUM = "既に最大レベルに達しています";
  static constexpr const char* INVALID_CARD = "無効なカードIDです";
  static constexpr const char* INVALID_EVENTS = "無効なイベントIDが含まれています";
  static constexpr const char* NO_EVENTS = "イベントIDを入力してください";
  static constexpr const char* INVALID_ROUTE = "無効なルートIDです";
  static constexpr const char* INVALID_PLACES = "無効な場所IDが含まれています";
  static constexpr const char* NO_PLACES = "場所IDを入力してください";
  static constexpr const char* NO_LEADER = "メインチームにリーダーがいません";
  static constexpr const char* NO_PLAYERS = "酒場に他のプレイヤーがいません";
  static constexpr const char* NOT_SIGNED_IN = "ログインしていません";

  // The cards of "getCards内で指定したカードを取得", added at GET_CARDS_LEVEL.
  static constexpr const char* GET_CARDS[] = {"card0110-2", "card0096-2", "card0071-2", "card0109-2",
                                             "card0107-2", "card0100-2", "card0105-2"};
  static constexpr double GET_CARDS_LEVEL = 50;
  static constexpr const char* AUTO_RUN_CARD = "card0035-1";
  static constexpr double AUTO_RUN_EXP = 500;
  static constexpr double TRUST_POINTS = 100;
  static constexpr double STRONG_TEAM_EXP = 100000;
  static constexpr const char* STRATEGY_TUTORIAL = "A1_P1_B_strategy_tutorial";

  // One row's action: the field's text as typed (empty for rows without a
  // field) and a list row's place (empty otherwise).
  using Action = debugOutcome (debugActions::*)(const std::string& input, const std::string& param);

  explicit debugActions(Host& host) : host_(host) {}

  debugOutcome hideMenu(const std::string&, const std::string&);
  debugOutcome unlockGuild(const std::string&, const std::string&);
  debugOutcome warp(const std::string& input, const std::string&);
  debugOutcome setMissionNum(const std::string& input, const std::string&);
  debugOutcome meetEnemy(const std::string& input, const std::string&);
  debugOutcome clearTasksOfDifficulty(const std::string& input, const std::string&);
  debugOutcome finishStrategyTutorial(const std::string&, const std::string&);
  debugOutcome clearTrials(const std::string&, const std::string&);
  debugOutcome addFriends(const std::string& input, const std::string&);
  debugOutcome raiseLevel(const std::string& input, const std::string&);
  debugOutcome giveCredits(const std::string& input, const std::string&);
  debugOutcome giveMoney(const std::string& input, const std::string&);
  debugOutcome giveCrystals(const std::string& input, const std::string&);
  debugOutcome givePotions(const std::string& input, const std::string&);
  debugOutcome giveSpPotions(const std::string& input, const std::string&);
  debugOutcome giveEveryItem(const std::string&, const std::string&);
  debugOutcome setWeekday(const std::string& input, const std::string&);
  debugOutcome getCards(const std::string&, const std::string&);
  debugOutcome addEveryCardAtLevel(const std::string& input, const std::string&);
  debugOutcome addEveryFodderCard(const std::string&, const std::string&);
  debugOutcome addEverySinnerCard(const std::string&, const std::string&);
  debugOutcome trustEveryCard(const std::string&, const std::string&);
  debugOutcome strengthenMainTeam(const std::string&, const std::string&);
  debugOutcome addAutoRun(const std::string&, const std::string&);
  debugOutcome giveLeaderExp(const std::string& input, const std::string&);
  debugOutcome raiseLeaderSkill(const std::string&, const std::string&);
  debugOutcome raiseLeaderSiegeSkill(const std::string&, const std::string&);
  debugOutcome addCardById(const std::string& input, const std::string&);
  debugOutcome finishEvents(const std::string& input, const std::string&);
  debugOutcome openEveryRoute(const std::string&, const std::string&);
  debugOutcome openRoute(const std::string& input, const std::string&);
  debugOutcome clearEveryPlace(const std::string&, const std::string&);
  debugOutcome clearPlaces(const std::string& input, const std::string&);
  debugOutcome clearListedPlace(const std::string&, const std::string& param);

  // New owned cards of `cards` at level `level`, in one "card/makeOwned";
  // once it succeeds each card but a sinner's is powered up to the level,
  // one after another (Utils::allThenSerial), the first failure ending the
  // chain. Refused, sending nothing, when a card's growth table does not
  // reach the level.
  static debugOutcome addCardsAtLevel(const std::vector<std::shared_ptr<const Card>>& cards, double level);
  // The least experience total of `level` for the card (0 at level 1), or
  // none where its growth table does not reach the level.
  static std::optional<double> expForLevel(const Card& card, double level);
  // The rank number whose cards "全てのカード(餌罪人除く)を指定Lvで追加" adds at `level`.
  static double rankForLevel(double level);

 private:
  static debugOutcome grant(const std::string& input, platform::Promise<void> (*send)(double));

  Host& host_;
};

}  // namespace qwd
