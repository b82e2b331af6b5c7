#pragma once

#include <memory>
#include <vector>

#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"
#include "models/MenuFacade.h"

namespace testsupport {

// A facade whose counts, refills and chapter the test sets and settles.
class FakeMenuFacade : public qwd::MenuFacade {
 public:
  int members = 0, cards = 0, friends = 0, messages = 0;
  int fills = 0, dailyUpdates = 0, chapterAsks = 0;
  std::vector<platform::Deferred<void>> pendingFills;
  platform::Deferred<qwd::ChapterView> chapter;
  std::vector<std::string> played;

  int numOfNewMembers() const override { return members; }
  int numOfNewCards() const override { return cards; }
  int numOfNewFriends() const override { return friends; }
  int numOfNewMessages() const override { return messages; }
  platform::Promise<void> fillStaminaEveryTenMinutes() override {
    ++fills;
    pendingFills.emplace_back();
    return pendingFills.back().promise();
  }
  void updateAreaArrayDaily() override { ++dailyUpdates; }
  platform::Promise<qwd::ChapterView> getCurrentChapterObject() override {
    ++chapterAsks;
    return chapter.promise();
  }
  // A mail load that counts `n` unread mails, as the facade's does.
  void mailLoaded(int n) {
    messages = n;
    tellMailCounted();
  }
  int getCountOfPlayedEventsIn(const std::vector<std::string>& events) const override {
    int n = 0;
    for (const auto& e : events)
      for (const auto& p : played) n += e == p;
    return n;
  }
};

// Dialog fixture plus a signed-in player, a tween engine and the fake facade.
class MenuFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    auto me = std::make_shared<qwd::Me>();
    me->nickName = "勇者";
    me->level = 12;
    me->money = 3400;
    me->creditsFree = 2;
    me->creditsPremium = 3;
    me->expDiff = 25;
    me->expDiffNeededForNext = 100;
    me->stamina = 60;
    me->staminaMax = 120;
    me->currentChapter = 3;
    qwd::Me::my = me;
    // The bars are tested offline: a refill without a seam runs its local twin.
    qwd::ModelManager::syncRemote = false;
  }
  void TearDown() override {
    qwd::Me::my.reset();
    qwd::Me::modifier = nullptr;
    qwd::ModelManager::syncRemote = true;
    DialogFixture::TearDown();
  }
  // Replaces the player by a copy changed by `change` and tells the observers.
  template <class F>
  void replacePlayer(F change) {
    auto next = std::make_shared<qwd::Me>(*qwd::Me::my);
    change(*next);
    qwd::Me::createInstance(next);
    qwd::Me::my->notify();
  }

  platform::TweenEngine tweens{loop};
  FakeMenuFacade facade;
};

}  // namespace testsupport
