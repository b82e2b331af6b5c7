/*
 * Loads the tasks, resolves what they refer to and works out which of them are on offer at this
 * moment. Data goes from the raw columns through build into lists and rows, and todaysInstances
 * then filters on prerequisites, sorts by rotation rule and picks from the rotating groups. The
 * standard and special lists are both cut from that one result. The offer depends on the signed-in
 * player and the current time and is not cached, so two calls may differ. The prerequisite tasks
 * come from the task relation, which must have run before the offer is correct.
 */
#include "models/statics/Task.h"

#include "connector/Utils.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/Enemy.h"
#include "models/statics/Item.h"
#include "models/statics/ItemType.h"
#include "models/statics/Job.h"
#include "models/statics/Lot.h"
#include "models/statics/Place.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

// The last two derived entries, the prerequisite tasks, are filled by the task relation; the other
// derived ones are set in build.
const Schema<Task>& Task::schema() {
  using F = Fields<Task>;
  using T = Task;
  using V = Convention;
  static const Schema<Task> s(
      collectionName,
      {
          F::col("staticID", &T::staticID),
          F::col("name", &T::name),
          F::col("difficulty", &T::difficulty),
          F::col("typeName", &T::typeName),
          F::col("variation", &T::variation),
          F::col("description", &T::description),
          F::col("rulesToRotateAndReset", &T::rulesToRotateAndReset),
          F::col("eventSIDsAsPrerequisiteStr", &T::eventSIDsAsPrerequisiteStr, V::ReferenceList),
          F::col("itemSIDAsIncentive", &T::itemSIDAsIncentive, V::Reference),
          F::col("lotSIDAsIncentive", &T::lotSIDAsIncentive, V::Reference),
          F::col("timesToDrawLot", &T::timesToDrawLot),
          F::col("descOfRequirements", &T::descOfRequirements),
          F::col("logicToJudge", &T::logicToJudge),
          F::col("eventSIDsAsRequirements", &T::eventSIDsAsRequirements, V::ReferenceList),
          F::col("placeSIDAsSubject", &T::placeSIDAsSubject, V::Reference),
          F::col("enemySIDAsSubject", &T::enemySIDAsSubject, V::Reference),
          F::col("itemTypeSIDAsSubject", &T::itemTypeSIDAsSubject, V::Reference),
          F::col("raritiesAsSubjectStr", &T::raritiesAsSubjectStr, V::TextList),
          F::col("cardSIDsAsSubjectStr", &T::cardSIDsAsSubjectStr, V::ReferenceList),
          F::col("typeOfEmployment", &T::typeOfEmployment),
          F::col("attackSIDsAsSubjectStr", &T::attackSIDsAsSubjectStr, V::ReferenceList),
          F::col("attributeAsSubject", &T::attributeAsSubject),
          F::col("jobSIDAsSubject", &T::jobSIDAsSubject, V::Reference),
          F::col("targetLevel", &T::targetLevel),
          F::col("targetNumber", &T::targetNumber),
          F::col("datetimeToEnableStr", &T::datetimeToEnableStr, V::DateTime),
          F::col("datetimeToDisableStr", &T::datetimeToDisableStr, V::DateTime),
          F::derived("arrayOfEventSIDsAsPrerequisite", &T::arrayOfEventSIDsAsPrerequisite),
          F::derived("eventsAsPrerequisite", &T::eventsAsPrerequisite),
          F::derived("itemAsIncentive", &T::itemAsIncentive),
          F::derived("lotAsIncentive", &T::lotAsIncentive),
          F::derived("arrayOfEventSIDsAsRequirements", &T::arrayOfEventSIDsAsRequirements),
          F::derived("eventsAsRequirements", &T::eventsAsRequirements),
          F::derived("placeAsSubject", &T::placeAsSubject),
          F::derived("enemyAsSubject", &T::enemyAsSubject),
          F::derived("itemTypeAsSubject", &T::itemTypeAsSubject),
          F::derived("raritiesAsSubject", &T::raritiesAsSubject),
          F::derived("cardSIDsAsSubject", &T::cardSIDsAsSubject),
          F::derived("cardsAsSubject", &T::cardsAsSubject),
          F::derived("arrayOfAttackSIDsAsSubject", &T::arrayOfAttackSIDsAsSubject),
          F::derived("attacksAsSubject", &T::attacksAsSubject),
          F::derived("jobAsSubject", &T::jobAsSubject),
          F::derived("datetimeToEnable", &T::datetimeToEnable),
          F::derived("datetimeToDisable", &T::datetimeToDisable),
          F::derived("taskSIDsAsPrerequisite", &T::taskSIDsAsPrerequisite),
          F::derived("tasksAsPrerequisite", &T::tasksAsPrerequisite),
      });
  return s;
}

// Null window texts become empty ones, while texts already present are kept.
void Task::afterColumns() {
  if (!datetimeToEnableStr) datetimeToEnableStr = std::string();
  if (!datetimeToDisableStr) datetimeToDisableStr = std::string();
}

void Task::build() {
  // The identifier list and the row list come from the same text. The rows may include null
  // entries for identifiers that match nothing, which is why isEnabled tests them before use.
  arrayOfEventSIDsAsPrerequisite = model_support::parseList(eventSIDsAsPrerequisiteStr);
  eventsAsPrerequisite = refList<StoryEvent>(eventSIDsAsPrerequisiteStr);
  itemAsIncentive = ref<Item>(itemSIDAsIncentive);
  lotAsIncentive = ref<Lot>(lotSIDAsIncentive);
  arrayOfEventSIDsAsRequirements = model_support::parseList(eventSIDsAsRequirements);
  eventsAsRequirements = refList<StoryEvent>(eventSIDsAsRequirements);
  placeAsSubject = ref<Place>(placeSIDAsSubject);
  enemyAsSubject = ref<Enemy>(enemySIDAsSubject);
  itemTypeAsSubject = ref<ItemType>(itemTypeSIDAsSubject);
  raritiesAsSubject = model_support::parseList(raritiesAsSubjectStr);
  cardSIDsAsSubject = model_support::parseList(cardSIDsAsSubjectStr);
  cardsAsSubject = refList<Card>(cardSIDsAsSubjectStr);
  arrayOfAttackSIDsAsSubject = model_support::parseList(attackSIDsAsSubjectStr);
  attacksAsSubject = refList<Attack>(attackSIDsAsSubjectStr);
  jobAsSubject = ref<Job>(jobSIDAsSubject);
  datetimeToEnable = model_support::parseDateTime(datetimeToEnableStr);
  datetimeToDisable = model_support::parseDateTime(datetimeToDisableStr);
}

// A difficulty left at NaN is not equal to 0, so it does not make a task special by itself. A null
// rule differs from "normal" and does. For example, difficulty 3 with "normal" is standard, while
// difficulty 3 with "resetDaily" is special.
bool Task::isSp() const { return difficulty == 0 || rulesToRotateAndReset != RULES.normal; }

namespace {

// Fails on the first prerequisite that is not met. A task with no prerequisites skips both loops
// and is enabled even when nobody is signed in.
bool isEnabled(const Task& t, const SignedInPlayer* player, std::optional<std::string_view> eventToBeCleared) {
  // A prerequisite that names no row is never met.
  for (const auto& pre : t.tasksAsPrerequisite)
    if (!pre || !player || !player->hasTaskCleared(*pre.key())) return false;
  for (const auto& ev : t.eventsAsPrerequisite) {
    if (!ev) return false;
    const Text& key = ev.key();
    // The event about to be cleared counts as played before the player's record shows it. This
    // test stands ahead of the player test, so it also holds when player is null.
    if (eventToBeCleared && *key == *eventToBeCleared) continue;
    if (!player || !player->hasEventPlayed(*key)) return false;
  }
  return true;
}

// Each end limits the task only when its date is valid, so a task with neither end is in its
// window at any time. The comparisons are strict: with an end at 1000 ms, a now of 1000 still
// passes and 1001 does not.
bool isInWindow(const Task& t, const platform::Date& now) {
  if (model_support::isValidDate(t.datetimeToEnable) && t.datetimeToEnable->ms > now.ms) return false;
  if (model_support::isValidDate(t.datetimeToDisable) && t.datetimeToDisable->ms < now.ms) return false;
  return true;
}

}  // namespace

Task::Rows Task::todaysInstances(std::optional<std::string_view> eventSIDToBeCleared) {
  const auto player = SignedInPlayer::current();
  // One reading of the clock serves the window tests and both rotations, so they cannot disagree
  // around midnight.
  const platform::Date now = Utils::now();
  Rows normal, weekly, daily, everyday;
  for (const auto& t : instances()) {
    // Filtering comes before the rotation, so the weekly and daily lists hold just the tasks this
    // player can take. Their sizes, and with them the picks below, can change when a prerequisite
    // is met.
    if (!isEnabled(*t, player.get(), eventSIDToBeCleared)) continue;
    const auto& rule = t->rulesToRotateAndReset;
    // Only this group looks at the window; the dates of rotating and everyday tasks are not
    // consulted. A rule that matches none of the four branches, a null one included, leaves the
    // task out.
    if (rule == RULES.normal) {
      if (isInWindow(*t, now)) normal.push_back(t);
    } else if (rule == RULES.rotateAndResetWeekly) {
      weekly.push_back(t);
    } else if (rule == RULES.rotateAndResetDaily) {
      daily.push_back(t);
    } else if (rule == RULES.resetDaily) {
      everyday.push_back(t);
    }
  }
  Rows out = std::move(normal);
  // The emptiness test also keeps the modulo from dividing by zero. In week 10 with three enabled
  // weekly tasks, 10 % 3 = 1 picks the second one.
  if (!weekly.empty()) out.push_back(weekly[static_cast<size_t>(Utils::getWeekOfYear(now)) % weekly.size()]);
  if (!daily.empty()) out.push_back(daily[static_cast<size_t>(Utils::getDayOfYear(now)) % daily.size()]);
  // Everyday tasks go last and in full, giving the order normal, weekly, daily, everyday.
  out.insert(out.end(), everyday.begin(), everyday.end());
  return out;
}

// Each of these two calls works out the whole offer again; getGroupsOfInstance gives both lists
// from a single pass.
Task::Rows Task::instancesOfStandard() { return getGroupsOfInstance().standards; }
Task::Rows Task::instancesOfSp() { return getGroupsOfInstance().sps; }

// Passes no event to todaysInstances, so prerequisite events count only when the player's record
// has them. Each task lands in exactly one group and keeps its relative order.
Task::Groups Task::getGroupsOfInstance() {
  Groups g;
  for (const auto& t : todaysInstances()) (t->isSp() ? g.sps : g.standards).push_back(t);
  return g;
}

}  // namespace qwd
