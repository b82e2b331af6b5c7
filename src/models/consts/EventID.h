#pragma once

namespace qwd {

// Keys of the player's list of played events that mark situations, and the
// story event that opens the guild.
struct EventID {
  static constexpr const char* finishedTutorial = "finishedTutorial";
  static constexpr const char* hasNewsRead = "hasNewsRead";
  static constexpr const char* eventSIDToOpenGuild = "C_cailum_event_guild_open";
};

}  // namespace qwd
