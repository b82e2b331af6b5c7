#pragma once

namespace qwd {

// How long a partner who joined the party stays: one battle, one mission
// (never used), or the rest of the quest.
enum class PartnerTerm { A_BATTLE = 0, A_MISSION = 1, A_QUEST = 2 };

constexpr int toInt(PartnerTerm term) { return static_cast<int>(term); }

}  // namespace qwd
