/*
 * Signs players up and switches between them through the username and password kept in LocalKVS.
 * signUpEarlier returns them as an Account, which playAs writes back before it launches the title.
 * Both first close a game still open.
 */
#include "Accounts.h"

#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"

namespace playthrough {

Account signUpEarlier(Playthrough& t, const std::string& nickname, const std::function<void()>& alsoDid) {
  if (t.game) closeTheGame(t);
  qwd::LocalKVS::save("username", platform::Value(std::string()));
  t.launchToTitle();
  t.tap("btn0");
  t.reach("registPage");
  t.type("id", nickname);
  t.tap("btn0");
  t.reach("lightingPage");
  t.settle(qwd::Me::my->markEventsPlayed({"finishedTutorial"}));
  // Runs before closeTheGame resets Me::my, so its calls still act for the new player.
  if (alsoDid) alsoDid();
  Account a{qwd::LocalKVS::load("username"), qwd::LocalKVS::load("password"), nickname};
  closeTheGame(t);
  return a;
}

// Needs t.game set, since it is dereferenced here.
void closeTheGame(Playthrough& t) {
  t.play(100);
  t.game->removeFromParent();
  t.game.reset();
  qwd::Me::my.reset();
}

void playAs(Playthrough& t, const Account& a) {
  if (t.game) closeTheGame(t);
  qwd::LocalKVS::save("username", a.username);
  qwd::LocalKVS::save("password", a.password);
  t.launchToTitle();
  t.tap("btn0");
  t.reach("logoPage");
  t.reach("myGame");
  // A mismatch leaves only this function, with the news unclosed; the caller runs on unless it
  // checks for the failure.
  ASSERT_EQ(qwd::Me::my->nickName, a.nickname);
  closeTheNews(t);
}

void closeTheNews(Playthrough& t) {
  t.play(1500);
  if (auto news = overlayWith(*t.game->menu_layer, "closeBtn")) {
    t.tapOn(news->child("closeBtn"));
    t.play(200);
  }
}

}  // namespace playthrough
