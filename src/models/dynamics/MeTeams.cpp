// Me's modifiers of the teams, with their local twins.
#include "models/dynamics/Me.h"

#include <cmath>

#include "models/dynamics/MeTwins.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

Promise<void> Me::setCardOwnedAsAMemberOfTheParty(const std::string& cardOwnedID, double teamNum, double memberNum,
                                                  bool sw) {
  const double teams = static_cast<double>(teamsOwned().teams.size());
  // The range is tested in negated form so that NaN fails as well. Team numbers run from 0 to the
  // number of teams less one, member numbers from 0 to kMaxTeamMembers less one. A bad argument
  // throws straight from the call, not through the promise.
  if (!(teamNum >= 0 && teamNum < teams && memberNum >= 0 && memberNum < static_cast<double>(kMaxTeamMembers)) ||
      !cardsOwned().findOneByID(cardOwnedID))
    throw Error(INVALID_TEAM_PARAMETERS);
  return wrapperForModifier(
      sw, "team/setCardOwnedAsAMemberOfTheParty",
      Record{{"cardOwnedID", cardOwnedID}, {"teamNum", teamNum}, {"memberNum", memberNum}},
      [cardOwnedID, teamNum, memberNum](Record& own) {
        auto& teams = meTwins::listAt(meTwins::recordAt(own, "teamsOwned"), "teams");
        const auto t = static_cast<size_t>(teamNum);
        // The guard above looked at teamsOwned(), while this edits the raw record, so the index is
        // tested again before use. A team missing here is passed over silently.
        if (t >= teams.size() || !teams[t].isList()) return;
        auto& team = teams[t].mutableList();
        const auto m = static_cast<size_t>(memberNum);
        // A slot past the end appends instead of leaving a gap: in a team of two, memberNum 4 puts
        // the card at index 2.
        if (m >= team.size()) team.emplace_back(cardOwnedID);
        else team[m] = Value(cardOwnedID);
      });
}

Promise<void> Me::setTeamAsMain(double teamNum, bool sw) {
  return wrapperForModifier(sw, "team/setMain", Record{{"teamNum", teamNum}},
                            [teamNum](Record& own) {
                              // A missing team list counts as empty, so every number is refused
                              // then. NaN is refused too.
                              if (!(teamNum >= 0 && teamNum < static_cast<double>(meTwins::listAt(meTwins::recordAt(own, "teamsOwned"), "teams").size())))
                                meTwins::refuse("no such team");
                              meTwins::recordAt(own, "teamsOwned").set("main", teamNum);
                            });
}

Promise<void> Me::breakupTeam(double teamNum, bool sw) {
  return wrapperForModifier(sw, "team/breakup", Record{{"partyNum", teamNum}}, [teamNum](Record& own) {
    auto& teams = meTwins::listAt(meTwins::recordAt(own, "teamsOwned"), "teams");
    // Must come before the cast and the indexing below, which need a number within the list.
    if (!(teamNum >= 0 && teamNum < static_cast<double>(teams.size()))) meTwins::refuse("no such team");
    const auto t = static_cast<size_t>(teamNum);
    // Keeps the first member and drops the others. The size test matters because resize(1) on an
    // empty team would add an empty value as a member.
    if (teams[t].isList() && teams[t].size() > 1) teams[t].mutableList().resize(1);
  });
}

Promise<void> Me::updateTotalValueOfMainTeam(bool sw) {
  const TeamTotals t = totalParamsOfOwnedCardsInMainTeam();
  double total = 0;
  // The fraction is cut after each addition, not once at the end, so the result can be lower than
  // the truncated sum: 1.6 and 1.6 give 1, then 2.6 cut to 2, whereas 3.2 would give 3.
  for (double sum : {t.power, t.powerSp, t.agility, t.defence, t.strength, t.vitality, t.intelligence, t.luck, t.piety,
                     t.hp})
    total = std::trunc(total + sum);
  // The total is sent but not kept in the own record, hence the empty twin.
  return wrapperForModifier(sw, "users/updateTotalValueOfMainTeam", Record{{"totalValue", total}},
                            [](Record&) {});
}

}  // namespace qwd
