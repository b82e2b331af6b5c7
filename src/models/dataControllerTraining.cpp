/*
 * Prepares what the training screens need: gesture objects from the attack tables, trial and
 * competition settings from the training table, and the player's best records. The category text
 * steers it all: it picks the attack table, filters the training rows and, through
 * convertCategoryKey, becomes the prefix of the record fields. Reading and saving a best result
 * share that prefix, so they stay on the same fields. Player data come from Me::my, which may be
 * null and is tested before each use.
 */
#include <cctype>
#include <cmath>

#include "models/app/CompetitionDraw.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/WireValue.h"
#include "models/io/RESTClient.h"
#include "models/statics/Attack.h"
#include "models/statics/Gesture.h"
#include "models/statics/Item.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Training.h"

namespace qwd {

namespace {

constexpr const char* kBattle = "battle";
constexpr const char* kTrial = "trial";
constexpr const char* kCompetition = "competition";

// NaN stands for "no number here" and becomes nullopt, so callers can tell a missing field from a
// stored zero.
std::optional<double> numberAt(const platform::Record& record, const std::string& key) {
  const double n = WireValue::number(record.get(key));
  if (std::isnan(n)) return std::nullopt;
  return n;
}

template <class AttackRow>
std::shared_ptr<GestureObject> gestureOf(const std::shared_ptr<const AttackRow>& row) {
  const AttackRow& attack = *row;
  auto g = std::make_shared<GestureObject>();
  g->id = attack.staticID.value_or("");
  g->name = attack.name.value_or("");
  g->comment = attack.description.value_or("");
  g->rarity = attack.rarityOfCard.value_or("");
  g->gesture = attack.gesture ? attack.gesture->path : platform::Value::null();
  // The closure holds the shared row, which keeps it alive as long as the gesture object, and
  // motionClassObj runs only when wp is called.
  g->wp = [row] { return row->motionClassObj(); };
  g->se = attack.soundActClass.value_or("");
  g->dse = attack.soundSufferedClass.value_or("");
  g->typeOfAction = attack.typeOfAction.value_or("");
  return g;
}

}  // namespace

std::shared_ptr<GestureObject> dataController::getGestureObject(const std::shared_ptr<const Attack>& attack) {
  return gestureOf(attack);
}
std::shared_ptr<GestureObject> dataController::getGestureObject(const std::shared_ptr<const PartyAttack>& attack) {
  return gestureOf(attack);
}

// Only the first letter changes: "battle" gives "trainingBattle", and an empty category gives
// plain "training". The cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::string dataController::convertCategoryKey(const std::string& category) {
  std::string key = category;
  if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return "training" + key;
}

// Any category other than "battle" gets the party attacks; an unknown one is not rejected.
std::vector<std::shared_ptr<GestureObject>> dataController::gestureObjectsOf(const std::string& category) {
  std::vector<std::shared_ptr<GestureObject>> out;
  if (category == kBattle) {
    for (const auto& a : Attack::sp()) out.push_back(getGestureObject(a));
  } else {
    for (const auto& a : PartyAttack::sp()) out.push_back(getGestureObject(a));
  }
  return out;
}

TrainingSettings dataController::getTrainingSettings(const std::string& category) const {
  const auto gestures = gestureObjectsOf(category);
  auto settingOf = [&gestures](const Training& row) {
    TrainingSetting s;
    s.staticID = row.staticID.value_or("");
    s.category = row.category.value_or("");
    s.typeOfTraining = row.typeOfTraining.value_or("");
    s.tbnTitle = row.name.value_or("");
    s.tbnTitle2 = row.description.value_or("");
    s.st = row.staminaToConsume;
    s.itemToGet = row.itemToGet.row();
    s.itemsTitle = s.itemToGet ? platform::Value(s.itemToGet->quantity).toText() : "";
    s.numOfTasks = row.numOfTasks;
    s.ratioOfTransparent = row.ratioOfTransparent;
    for (const auto& r : row.raritiesOfGestures) s.raritiesOfGestures.push_back(r.value_or(""));
    // Looping over gestures on the outside keeps the attack table's order, and the break adds a
    // gesture once even if the row lists its rarity twice.
    for (const auto& g : gestures)
      for (const auto& r : s.raritiesOfGestures)
        if (g->rarity == r) {
          s.gestures.push_back(g);
          break;
        }
    return s;
  };

  TrainingSettings out;
  for (const auto& row : Training::instances()) {
    if (row->category != category) continue;
    if (row->typeOfTraining == kTrial) out.trials.push_back(settingOf(*row));
    else if (row->typeOfTraining == kCompetition && !out.competition) out.competition = settingOf(*row);
  }
  std::vector<std::string> trialSIDs;
  for (const auto& t : out.trials) trialSIDs.push_back(t.staticID);
  // Captures only the IDs, by value, so the closure can outlive this call. It asks Me::my each
  // time it runs and so sees trials finished later. With no trials it returns true; with trials
  // but no player it returns false.
  out.isAllTrialsFinished = [trialSIDs] {
    for (const auto& id : trialSIDs)
      if (!Me::my || !Me::my->hasEventPlayed(id)) return false;
    return true;
  };
  return out;
}

std::function<std::shared_ptr<GestureObject>(bool)> dataController::makeFunctionToGetGestureObjectsForCompetition(
    const std::string& category) const {
  // The draw is shared, so copies of the returned function continue one sequence and undo acts on
  // it. Another call to this method starts a new draw.
  auto draw = std::make_shared<CompetitionDraw>(gestureObjectsOf(category));
  return [draw](bool undo) { return (*draw)(undo); };
}

bool dataController::isMyBestRecord(const std::string& category, double, double combo, double score, double,
                                    double) const {
  const platform::Record record = Me::my ? Me::my->record() : platform::Record{};
  const auto best = getRecord(category, record);
  // Missing bests count as 0, so a first result of score 0 and combo 0 is not a best. Against a
  // best of score 100 and combo 5, 100 with combo 6 wins and 100 with combo 5 does not.
  const double bestScore = best.score.value_or(0), bestCombo = best.combo.value_or(0);
  return score > bestScore || (score == bestScore && combo > bestCombo);
}

platform::Promise<void> dataController::setMyRecord(const std::string& category, double count, double combo,
                                                    double score, double comboTime, double totalTime) {
  // Without a player or a better result nothing is written, and the caller still gets a resolved
  // promise.
  if (!Me::my || !isMyBestRecord(category, count, combo, score, comboTime, totalTime))
    return platform::Promise<void>::resolved();
  return Me::my->setRecord(convertCategoryKey(category), count, combo, score, comboTime, totalTime);
}

TrainingRecord dataController::getRecord(const std::string& category, const platform::Record& record) const {
  // For "battle" the fields read are "trainingBattleCount", "trainingBattleRankScore" and so on;
  // each one absent from the record stays nullopt.
  const std::string key = convertCategoryKey(category);
  TrainingRecord r;
  r.count = numberAt(record, key + "Count");
  r.combo = numberAt(record, key + "Combo");
  r.score = numberAt(record, key + "Score");
  r.comboTime = numberAt(record, key + "ComboTime");
  r.totalTime = numberAt(record, key + "TotalTime");
  r.rank.combo = numberAt(record, key + "RankCombo");
  r.rank.score = numberAt(record, key + "RankScore");
  return r;
}

platform::Promise<platform::Value> dataController::getVolatileObject() const {
  // From wherever the master data come, as the collections themselves.
  return ModelManager::fetchCollection("volatile").then([](const platform::Value& rows) {
    if (rows.isList() && !rows.asList().empty() && rows[size_t{0}].isRecord()) return rows[size_t{0}];
    return platform::Value::null();
  });
}

platform::Promise<double> dataController::getNumOfParticipants(const std::string& category) {
  if (!ModelManager::syncRemote) {
    // Offline the signed-in player is the only one who can take part.
    const platform::Record record = Me::my ? Me::my->record() : platform::Record{};
    // A stored score of 0 still counts as having taken part, since only the presence of a number
    // is tested.
    const bool took = record.get(convertCategoryKey(category) + "Score").isNumber();
    return platform::Promise<double>::resolved(took ? 1 : 0);
  }
  return User::getNumOfParticipants(convertCategoryKey(category));
}

}  // namespace qwd
