#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardOwnedObject.h"

namespace qwd {

// The rules that say whether a card may take a slot of a team. A team holds
// at most six cards, its leader in slot 0 and the others behind it without
// gaps; a slot at or past the member count appends the card. The picker, the
// chosen-card summary and the card detail page ask the same rules.
class teamRules {
 public:
  static constexpr size_t kMaxMembers = 6;
  static constexpr const char* NO_SUCH_SLOT = "部隊に加えられるのは6人までです";
  static constexpr const char* SUPPORTER_AS_LEADER = "補助兵士は隊長になれません";
  static constexpr const char* COST_OVER = "チームの総コストが上限を超えるため追加できません";
  static constexpr const char* ALREADY_IN_TEAM = "この兵士は既にこの部隊に所属しています";
  static constexpr const char* SH_CARD = "この兵士は部隊に加えられません";

  // Why the card may not take the slot, first rule first; none when it may.
  // `team` holds the team's cards in slot order.
  struct Member {
    std::string cardOwnedID;
    double cost = 0;
  };
  struct Candidate {
    std::string cardOwnedID;
    double cost = 0;
    bool supporter = false;
    std::string rarity;
  };
  static std::optional<std::string_view> refusal(const std::vector<Member>& team, const Candidate& card, double slot,
                                                 double capacityOfCost);
  // The team's cost with the card in the slot, the slot's present member
  // taken off (none past the last member).
  static double costWith(const std::vector<Member>& team, const Candidate& card, double slot);
  // Where the card lands: the slot itself, or behind the last member.
  static size_t landingSlot(size_t members, double slot);

  static Candidate candidateOf(const CardOwnedObject& card);
  // The refusal for the signed-in player's team `teamNum` (none without a
  // player or such a team: the request then refuses it).
  static std::optional<std::string_view> refusalInMyTeam(const CardOwnedObject& card, double teamNum, double slot);
};

}  // namespace qwd
