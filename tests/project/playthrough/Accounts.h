#pragma once

// Several players of one stand-in, each on a device of his own: a road signs
// each up in the window once and later starts the game as one or another,
// as a person picking up his own phone would.
#include <functional>
#include <string>

#include "Playthrough.h"
#include "platform/core/Value.h"

namespace playthrough {

struct Account {
  platform::Value username, password;
  std::string nickname;
  std::string name() const { return username.textOr(""); }
};

// A device's earlier run: the start button signs a new player up, he
// chooses `nickname` and has played the tutorial; `alsoDid` runs (what else
// he did on that run, through his calls); then the game is closed.
Account signUpEarlier(Playthrough& t, const std::string& nickname, const std::function<void()>& alsoDid = {});
// Closes the game shown (the device's application ends).
void closeTheGame(Playthrough& t);
// Starts the game on `a`'s device: the title's start button signs him in and
// leads through the logo to the entrance, whose news are closed.
void playAs(Playthrough& t, const Account& a);
// Closes the entrance's news when they show.
void closeTheNews(Playthrough& t);

}  // namespace playthrough
