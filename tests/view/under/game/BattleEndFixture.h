#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattlePageFixture.h"
#include "DevServer.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "support/StandIn.h"
#include "support/TempDir.h"
#include "utils/questStart.h"
#include "view/under/game/game_battle.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace testbattle {

// The real client on the manual clock with a new player on the road A1_P2
// (offline, or against the game-server stand-in when `online`), and the
// quest's run state set as a quest start sets it. Battles are opened the way
// an encounter opens them and fought by taps on the tap area.
class BattleEndFixture : public BattlePageFixture {
 protected:
  static constexpr const char* kWireKey = "test-wire-key-16";
  static constexpr const char* kRetryText =
      "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";
  // The shell's tear-down, then the class state of the client, its requests
  // and the stand-in.
  void TearDown() override {
    ShellFixture::TearDown();
    qwd::CommentTicker::resetClassState();
    qwd::RESTClient::resetJobManager();
    qwd::Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    qwd::RESTClientRails::reqKey.reset();
    qwd::TempStore::resetClassState();
    server.reset();
    qwd::ModelManager::syncRemote = true;
  }

  // Signs a new player up (on the stand-in when `online`) and starts a quest
  // on the road A1_P2.
  void startQuest(bool online) {
    qwd::LocalKVS::save("username", platform::Value(std::string()));
    if (online) server = testsupport::startStandIn(serverDir.path(), kWireKey);
    else qwd::ModelManager::syncRemote = false;
    ASSERT_NO_FATAL_FAILURE(signUpFromTitle());
    settle(qwd::Me::my->setCurrentPosition(0, 1));
    qwd::questStart::setRunState(game->facade()->currentPlaceObject(), *qwd::Me::my);
  }
  // Puts the run on the last step of the last floor: the boss battle.
  void atTheBoss() {
    qwd::TempStore::mission_num = static_cast<int>(game->facade()->currentPlaceObject().mission.size()) - 1;
    qwd::TempStore::mission_task = 0;
  }

  template <class T>
  void settle(const platform::Promise<T>& p) {
    ASSERT_TRUE(loop.runUntil(
        [&] {
          driver.advance(10);
          return !p.isPending();
        },
        10000));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  }

  // Spends the player's magic stones down to `keep`, or grants free ones up to it.
  void stonesLeft(double keep) {
    const double have = qwd::Me::my->credits();
    if (have > keep) settle(qwd::Me::my->consumeCredits(have - keep));
    if (have < keep) settle(qwd::Me::my->acquireFreeCredits(keep - have));
    ASSERT_EQ(qwd::Me::my->credits(), keep);
  }
  // Taps through the player's turns until the page shows `text` (the revive
  // offer, the defeat); false when the page is left or the taps run out.
  bool tapUntil(const std::string& text) {
    for (int step = 0; step < 2000 && battle(); ++step) {
      if (hasText(*game->setup->contents(), text)) return true;
      if (battle()->playersTurn() && battle()->takesPresses()) driver.tapAt(kTapX, kTapY);
      driver.advance(50);
    }
    return false;
  }
  // Lets `ms` of the player's time pass, the replies of the requests in
  // flight first (a server on loopback answers in no time of the game's
  // clock; a long run of clock steps alone would time them out).
  void play(int64_t ms) {
    loop.runUntil([&] { return !loop.ioBusy(); }, 20000);
    driver.advance(ms);
  }
  // Taps through the fight until no enemy is left (or the page is left).
  void fightToTheEnd() {
    for (int step = 0; step < 4000 && battle() && !battle()->state().won() && qwd::TempStore::myHp >= 1; ++step) {
      if (battle()->playersTurn() && battle()->takesPresses()) driver.tapAt(kTapX, kTapY);
      driver.advance(50);
    }
  }
  // Taps (and a hunter's first target marker) until no enemy is left; the
  // party's HP is kept above half, so that the fight is won.
  void winByTaps() {
    for (int step = 0; step < 4000 && battle() && !battle()->state().won(); ++step) {
      if (qwd::TempStore::myHp < battle()->state().partyMaxHp / 2) qwd::TempStore::myHp = battle()->state().partyMaxHp;
      if (auto markers = visibleNamed(*game->setup->contents(), "hunterPointLayer")) {
        tapCentre(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(markers)->child("m0"));
      } else if (battle()->playersTurn() && battle()->takesPresses()) {
        driver.tapAt(kTapX, kTapY);
      }
      driver.advance(50);
    }
  }
  // Runs the clock until `page` shows, tapping each dialog without buttons
  // (and, when `retries` is given, the retry dialog) on the way.
  bool leaveFor(const std::string& target, int* retries = nullptr, int64_t maxMs = 120000) {
    for (int64_t t = 0; t < maxMs; t += 100) {
      if (page() == target && game->changeLock()) return true;
      if (hasText(*game->menu_layer, kRetryText)) {
        if (!retries) return false;
        ++*retries;
        driver.tapAt(320, 380);
      } else if (dialogOpen()) {
        driver.tapAt(320, 480);
      } else if (auto close = visibleNamed(*game->menu_layer, "clBtn")) {
        const platform::Rect r = close->getBounds(stage.get());
        driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
      } else if (auto box = boxIn(*game->menu_layer); box && !box->findChild("btn0")) {
        driver.tapAt(320, 480);
      }
      // A reply on its way comes in real time (at most 20 s), the game's
      // clock standing meanwhile, however loaded the machine.
      loop.runUntil([&] { return !loop.ioBusy(); }, 20000);
      driver.advance(100);
    }
    return page() == target && game->changeLock();
  }
  // Some text field below `root` holds `text` in its plain text.
  static bool contains(const platform::DisplayObject& root, const std::string& text) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&root); t && t->text().find(text) != std::string::npos)
      return true;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
      for (const auto& child : c->children())
        if (contains(*child, text)) return true;
    return false;
  }
  // The first visible object named `name` below `root`, depth first.
  static std::shared_ptr<platform::DisplayObject> visibleNamed(const platform::DisplayObjectContainer& root,
                                                              const std::string& name) {
    for (const auto& child : root.children()) {
      if (!child->visible()) continue;
      if (child->name() == name) return child;
      if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child))
        if (auto found = visibleNamed(*c, name)) return found;
    }
    return nullptr;
  }
  // The names of the menu layer's overlays (for failure messages).
  std::string overlays() const {
    std::string out;
    for (const auto& child : game->menu_layer->children()) out += child->name() + " ";
    return out;
  }
  // A dialog of the battle page is open (its box holds `tbox`).
  bool dialogOpen() const {
    auto page = game->setup->contents();
    return page && holds(*page, "tbox");
  }
  static bool holds(const platform::DisplayObjectContainer& root, const std::string& name) {
    for (const auto& child : root.children()) {
      if (child->name() == name && child->visible()) return true;
      if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child))
        if (holds(*c, name)) return true;
    }
    return false;
  }
  // The box of the dialog open on the battle page, or null.
  static std::shared_ptr<platform::DisplayObjectContainer> boxIn(const platform::DisplayObjectContainer& root) {
    for (const auto& child : root.children()) {
      auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child);
      if (!c) continue;
      if (c->findChild("tbox")) return c;
      if (auto found = boxIn(*c)) return found;
    }
    return nullptr;
  }
  // Waits for a dialog showing `text` on the battle page and taps its
  // button `btn` (false when none shows within `maxMs` of the clock).
  bool answer(const std::string& text, const std::string& btn, int64_t maxMs = 60000) {
    for (int64_t t = 0; t < maxMs; t += 50) {
      auto page = game->setup->contents();
      if (page && contains(*page, text)) {
        auto box = boxIn(*page);
        if (!box || !box->findChild(btn)) return false;
        const platform::Rect r = box->child(btn)->getBounds(stage.get());
        driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
        driver.advance(50);
        return true;
      }
      driver.advance(50);
    }
    return false;
  }
  // The stand-in's calls of `path`.
  size_t callsOf(const std::string& path) const {
    size_t n = 0;
    if (server)
      for (const auto& c : server->calls()) n += c.path == path;
    return n;
  }
  std::vector<std::string> pathsSince(size_t from) const {
    std::vector<std::string> out;
    if (!server) return out;
    const auto calls = server->calls();
    for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].path);
    return out;
  }
  size_t callCount() const { return server ? server->calls().size() : 0; }

  testsupport::TempDir serverDir;
  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace testbattle
