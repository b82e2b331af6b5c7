#pragma once

#include <string>

#include "models/io/LocalKVS.h"
#include "models/io/RESTClientRails.h"
#include "platform/display/TextField.h"
#include "view/under/game/PageFixture.h"

namespace testfriend {

// Pages of the friends tab against the stand-in with several accounts on
// one server: each player signs up once and can be signed in again later.
class FriendPageFixture : public testgame::PageFixture {
 protected:
  struct Player {
    platform::Value username, password;
    std::string name() const { return username.textOr(""); }
  };

  void SetUp() override {
    PageFixture::SetUp();
    qwd::LocalKVS::save("enabled_se", true);
  }

  // A new account on the stand-in (started with the first), signed in, with
  // `nickname` chosen when one is given.
  Player signUpPlayer(const std::string& nickname = "") {
    if (!server) {
      signUpOnServer();
    } else {
      qwd::Me::my.reset();
      qwd::RESTClientRails::reqKey.reset();
      auto created = qwd::Me::initialize();
      EXPECT_TRUE(settle(created));
      signInStored();
    }
    if (!nickname.empty()) {
      auto named = qwd::Me::my->setNickName(nickname);
      EXPECT_TRUE(settle(named));
    }
    return {qwd::LocalKVS::load("username"), qwd::LocalKVS::load("password")};
  }
  // Signs `p` in again, as a restart of his device would.
  void switchTo(const Player& p) {
    closePage();
    qwd::LocalKVS::save("username", p.username);
    qwd::LocalKVS::save("password", p.password);
    qwd::Me::my.reset();
    qwd::RESTClientRails::reqKey.reset();
    signInStored();
  }
  void closePage() {
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    page.reset();
    if (clip) clip->removeFromParent();
  }
  // Opens page T after closing the one shown, and lets its loading finish.
  template <class T>
  T& visit(const std::string& clipName, const platform::Record& params = {}) {
    closePage();
    T& p = open<T>(clipName, params);
    driver.advance(50);
    return p;
  }
  std::string textOf(const std::string& path) const { return clip->childAs<platform::TextField>(path)->text(); }
  std::string textIn(const platform::DisplayObjectContainer& row, const std::string& path) const {
    return row.childAs<platform::TextField>(path)->text();
  }
  // Taps the button at `path` of the page clip.
  void tap(const std::string& path) { tapOn(clip->findChild(path)); }
  // Taps "yes" on the dialog the page shows.
  void yes() { tapDialog(*clip, "btn0"); }
  bool dialogShows(const std::string& text) const {
    auto box = dialogBox(*clip);
    return box && shows(*box, text);
  }
  bool lastCall(const std::string& call) const { return !shell.calls.empty() && shell.calls.back() == call; }

 private:
  void signInStored() {
    auto raw = qwd::Me::login();
    EXPECT_TRUE(settle(raw));
    ASSERT_TRUE(raw.isFulfilled()) << raw.error().message();
    qwd::Me::createInstance(raw.value().asRecord());
  }
};

}  // namespace testfriend
