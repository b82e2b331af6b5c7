// Story playability, scene-event objects, talks, tips, place explanations and
// the story viewer's characters, over the bundled master data with a player
// signed in offline.
#include <gtest/gtest.h>

#include <functional>

#include "OfflineFacadeFixture.h"
#include "models/app/StoryPlayability.h"
#include "models/statics/Appearance.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
#include "models/statics/Chapter.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/Place.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "models/statics/Tip.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "support/ShellFixture.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::SpeechObject;
using qwd::StoryEvent;
using testfacade::areaState;
using testfacade::placeState;
using testfacade::situation;

constexpr const char* kBar = "A1_P1_Bar_radios_01";  // opened by default, at A1_P1, asks for a card0037

// These tests read master data by id and often edit it in place. fromDic hands out the loaded
// object and not a copy, so an edit made through one event() call is seen by the facade and by the
// next event() call.
class StoryTest : public testfacade::OfflineFacadeFixture {
 protected:
  static std::shared_ptr<StoryEvent> event(const char* id) { return StoryEvent::fromDic(id); }
  // The order is kept, so comparing the result with a vector checks the order of the events as
  // well as which ones came.
  static std::vector<std::string> ids(const std::vector<std::shared_ptr<StoryEvent>>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e->staticID.str());
    return out;
  }
  static bool has(const std::vector<std::shared_ptr<StoryEvent>>& events, const char* id) {
    for (const auto& e : events)
      if (e->staticID == id) return true;
    return false;
  }
  // Built anew at each call from the player of the moment and the current time. Call it after
  // signIn and don't keep the result, as it is given a plain pointer to that player.
  qwd::StoryPlayability now() const { return qwd::StoryPlayability(qwd::Me::my.get(), qwd::Utils::now()); }
};

// Each condition of playability as a row: what is changed, and the mark the
// diagnosis shows for it.
TEST_F(StoryTest, EachConditionOfPlayabilityDecidesAndIsMarked) {
  // A day in milliseconds (24 * 60 * 60 * 1000), the unit of Date::ms, to which it is added below.
  const int64_t day = 86400000;
  // A null change leaves the event as loaded, and an empty player record adds nothing to the
  // default sign-in. The mark is looked up as a part of the status line, so a row names just the
  // condition it is about.
  struct Case {
    const char* name;
    std::function<void(StoryEvent&)> change;
    Record player;
    const char* place;
    bool playable;
    const char* mark;
  };
  // The first row spells out all six marks in their order and proves that the untouched event is
  // playable. The other rows depart from that state, so a false result comes from the condition
  // that the row changed.
  const Case cases[] = {
      {"all met", nullptr, {}, "A1_P1", true,
       "○場所一致/指定がない,○開放状態,○未再生,○前提カードを所有/前提がない,○前提アイテムを所有/前提がない,○期間内/期間がない"},
      {"another place", nullptr, {}, "A1_P2", false, "×場所不一致"},
      {"no place named", [](StoryEvent& e) { e.place = {}; }, {}, "A6_P1", true, "○場所一致/指定がない"},
      {"closed", [](StoryEvent& e) { e.isOpenedByDefault = false; }, {}, "A1_P1", false, "×閉鎖状態"},
      {"opened by the player", [](StoryEvent& e) { e.isOpenedByDefault = false; },
       {{"situation", situation({}, Record{{kBar, false}})}}, "A1_P1", true, "○開放状態"},
      {"played", nullptr, {{"situation", situation({}, Record{{kBar, true}})}}, "A1_P1", false, "×再生済"},
      {"its place cleared counts as played",
       [](StoryEvent& e) { e.placeSIDClearedAsSameAsPlayed = qwd::Text("A1_P2"); },
       {{"situation", situation({areaState("A1", true, {}, {placeState("A1_P2", true)})})}}, "A1_P1", false,
       "×再生済"},
      {"card of another rank of the race", [](StoryEvent& e) { e.cardSIDAsPrerequisite = qwd::Text("card0037-3"); },
       {}, "A1_P1", true, "○前提カードを所有/前提がない"},
      {"card of a race not owned", [](StoryEvent& e) { e.cardSIDAsPrerequisite = qwd::Text("card0002-1"); }, {},
       "A1_P1", false, "×前提カードを非所有"},
      {"too few of the item",
       [](StoryEvent& e) {
         // The event holds the required item twice, as an id and as a resolved reference, and both
         // are set so that they agree. "potion-3" asks for three of the type "potion", which is
         // how the player's stuffs are counted: 2 is refused here, and exactly 3 is enough in the
         // next row.
         e.itemSIDAsPrerequisite = qwd::Text("potion-3");
         e.itemAsPrerequisite = qwd::Ref<qwd::Item>::to(qwd::Item::fromDic("potion-3"));
       },
       {{"stuffs", Record{{"potion", 2.0}}}}, "A1_P1", false, "×前提アイテムを非所有/量が不足"},
      {"enough of the item",
       [](StoryEvent& e) {
         e.itemSIDAsPrerequisite = qwd::Text("potion-3");
         e.itemAsPrerequisite = qwd::Ref<qwd::Item>::to(qwd::Item::fromDic("potion-3"));
       },
       {{"stuffs", Record{{"potion", 3.0}}}}, "A1_P1", true, "○前提アイテムを所有/前提がない"},
      {"disabled in the past",
       [](StoryEvent& e) { e.datetimeToDisable = platform::Date{qwd::Utils::now().ms - day}; }, {}, "A1_P1",
       false, "×期間外"},
      {"enabled in the future",
       [](StoryEvent& e) { e.datetimeToEnable = platform::Date{qwd::Utils::now().ms + day}; }, {}, "A1_P1",
       false, "×期間外"},
      {"inside its term",
       [](StoryEvent& e) {
         // The term runs from a day ago to a day ahead, so the time the test takes to run can't
         // move the present outside it.
         e.datetimeToEnable = platform::Date{qwd::Utils::now().ms - day};
         e.datetimeToDisable = platform::Date{qwd::Utils::now().ms + day};
       },
       {}, "A1_P1", true, "○期間内/期間がない"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy by value, written back at the end of the row because the event is shared by all rows.
    // The checks in between are EXPECTs, which carry on after a failure. An ASSERT would return
    // early and skip the write-back.
    const StoryEvent saved = *event(kBar);
    if (c.change) c.change(*event(kBar));
    signIn(c.player);
    auto r = now().isPlayableEventOnCurrentPlace(*event(kBar), c.place);
    EXPECT_EQ(r.isPlayable, c.playable);
    EXPECT_NE(r.statusString.find(c.mark), std::string::npos) << r.statusString;
    // rfind with position 0 can match only at the very start, so this is a test for the prefix
    // "[name]: ".
    EXPECT_EQ(r.statusString.rfind("[" + saved.name.str() + "]: ", 0), 0u);
    *event(kBar) = saved;
  }
}

TEST_F(StoryTest, ComingEventsIgnoreConditionsWhichTheCountOfEventsThatWouldStartHonours) {
  // At A1_P5 the beletto talk waits for A1_P4 to be cleared and the strategy
  // tutorial to be played.
  const char* beletto = "A1_P5_B_beletto_01";
  // The false beside the talk means known but not yet played. Neither A1_P4 nor the strategy
  // tutorial is in this record, so the talk's prerequisites are unmet.
  signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P5"}}},
          {"situation", situation({}, Record{{beletto, false}})}});
  // Must exist before the call below, since the test reads the scene marks from what is logged
  // while it lives.
  platform::LogCapture trace;
  EXPECT_EQ(ids(facade->getCommingEvents("basecamp")), std::vector<std::string>{beletto});
  EXPECT_TRUE(trace.contains("○シーン一致"));
  EXPECT_TRUE(trace.contains("×シーン不一致"));
  EXPECT_TRUE(facade->getCommingEvents("bar").empty());
  // Looks for the key itself: a scene without a playable event has no entry, not an entry of 0.
  EXPECT_FALSE(facade->getNumOfEventsPlayableOnThePlace("A1_P5").count("basecamp"));

  // The same player with both prerequisites met: A1_P4 cleared and the tutorial played. The talk
  // itself is still unplayed.
  signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P5"}}},
          {"situation", situation({areaState("A1", true, {}, {placeState("A1_P4", true)})},
                                  Record{{beletto, false}, {"A1_P1_B_strategy_tutorial", true}})}});
  // The whole map is compared, so this also checks that no other scene at the place has an entry.
  EXPECT_EQ(facade->getNumOfEventsPlayableOnThePlace("A1_P5"), (std::map<std::string, int>{{"basecamp", 1}}));
  // An event whose scene event is marked for the endless event never counts.
  event(beletto)->sceneEvent->isForEndlessEvent = true;
  EXPECT_TRUE(facade->getNumOfEventsPlayableOnThePlace("A1_P5").empty());
  // The flag that emptied the count leaves this list as it was. The two calls answer different
  // questions and can't stand in for each other.
  EXPECT_EQ(ids(facade->getCommingEvents("basecamp")), std::vector<std::string>{beletto});
}

TEST_F(StoryTest, PlayedEventsAreCountedAndTheChapterFollowsTheStory) {
  EXPECT_EQ(facade->getCountOfPlayedEventsIn({kBar}), 0);
  // A player without any story event is in chapter 0, shown as the first.
  signIn({{"situation", situation({}, Record{})}});
  ASSERT_EQ(qwd::Me::my->getCurrentChapter(), 0);
  auto none = facade->getCurrentChapterObject();
  // The promise has to be settled before its state is read, and fulfilment is asserted before
  // value() is used. The same three steps come before each promised value in these tests.
  ASSERT_TRUE(settle(none));
  ASSERT_TRUE(none.isFulfilled()) << none.error().message();
  EXPECT_EQ(none.value().number, 1);
  signIn({{"situation", situation({}, Record{{kBar, true}, {"A1_P1_B_strategy_tutorial", false}})}});
  EXPECT_EQ(facade->getCountOfPlayedEventsIn({}), 0);
  // Of the three ids, the bar event is marked true and counts, the tutorial is marked false and
  // doesn't, and the unknown id is passed over without an error: 1.
  EXPECT_EQ(facade->getCountOfPlayedEventsIn({kBar, "A1_P1_B_strategy_tutorial", "no-such-event"}), 1);
  // Only events of chapter 0 played: the first chapter still.
  auto first = facade->getCurrentChapterObject();
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isFulfilled()) << first.error().message();
  EXPECT_EQ(first.value().number, 1);
  // The colosseum's antino talk opens the second chapter.
  signIn({{"situation", situation({}, Record{{kBar, true}, {"A5_P4_B_antino_01", true}})}});
  auto second = facade->getCurrentChapterObject();
  ASSERT_TRUE(settle(second));
  ASSERT_TRUE(second.isFulfilled()) << second.error().message();
  EXPECT_EQ(second.value().number, 2);
  // The name is compared with the master data's own chapter 2, so a rename there doesn't break the
  // test.
  EXPECT_EQ(second.value().name, qwd::Chapter::findOneByNumber(2)->name.str());
  EXPECT_TRUE(second.value().image);
}

TEST_F(StoryTest, TheSceneEventObjectIsAMovieATalkOrNothing) {
  auto e = event(kBar);
  auto talk = facade->getSceneEventObjectToGo(*e);
  EXPECT_EQ(talk.type, "talk");
  EXPECT_EQ(talk.staticID, kBar);
  EXPECT_FALSE(talk.mc);
  // std::get throws if the talk holds another alternative of the variant, so this line also checks
  // that a list of speeches came.
  const auto& lines = std::get<std::vector<SpeechObject>>(talk.talk);
  ASSERT_EQ(lines.size(), e->talkToPlay->speeches().size());
  EXPECT_EQ(lines[0].talk, e->talkToPlay->speeches()[0]->text.str());
  EXPECT_EQ(talk.img, e->sceneEvent->appearance->image.row());
  EXPECT_EQ(talk.comment, e->sceneEvent->text.str());
  EXPECT_EQ(talk.func, e->sceneEvent->funcName.str());
  EXPECT_EQ(talk.cardSIDAsPrerequisite, "card0037-1");
  EXPECT_FALSE(talk.face2Bitmap);
  // The faces come as a promise of a map keyed by the face's name. at() throws when "Default" has
  // no entry.
  auto faces = talk.getAllBitmap();
  ASSERT_TRUE(settle(faces));
  ASSERT_TRUE(faces.isFulfilled()) << faces.error().message();
  EXPECT_TRUE(faces.value().at("Default"));

  // A movie wins over a talk.
  e->movieNameToPlay = qwd::Text("mov_gatehell");
  // The event still has its talk here, so the result shows which of the two goes first. The movie
  // also brings its own func, in place of the scene event's.
  auto movie = facade->getSceneEventObjectToGo(*e);
  EXPECT_EQ(movie.type, "movie");
  EXPECT_EQ(movie.mc, "mov_gatehell");
  EXPECT_EQ(movie.func, "addStoryMov");
  EXPECT_EQ(movie.x, 0);
  EXPECT_EQ(movie.num, 0);

  // Neither: nothing to do.
  e->movieNameToPlay = qwd::Text("");
  // The talkToPlay reference used above isn't touched, so the outcome shows that the choice goes
  // by the id and not by the reference.
  e->talkSIDToPlay = qwd::Text("");
  EXPECT_EQ(facade->getSceneEventObjectToGo(*e).type, "nothingToDo");

  // A talk without a scene event is refused with the event's name.
  auto other = event("A1_P1_B_strategy_tutorial");
  other->sceneEvent = {};
  try {
    facade->getSceneEventObjectToGo(*other);
    // Reached only when nothing was thrown; without it a call that succeeds would let the test
    // pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& err) {
    EXPECT_NE(err.message().find("A1_P1_B_strategy_tutorial"), std::string::npos);
  }
}

TEST_F(StoryTest, SpeechObjectsCarryTheDialogOptionsOfTheirRow) {
  auto lines = facade->getTalk("trainingSupporter");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].talk, "ここは訓練場だ。ジェスチャーの練習ができるぞ。");
  EXPECT_EQ(lines[0].face, "Smile");
  EXPECT_EQ(lines[0].action, "nextTalk");
  EXPECT_EQ(lines[0].height, -190) << "the row's offset, above the middle";
  EXPECT_FALSE(lines[0].btnMode);
  // An unknown talk id gives an empty list, not an error, so a caller has to be ready for no
  // lines.
  EXPECT_TRUE(facade->getTalk("no-such-talk").empty());

  struct Case {
    const char* background;
    bool cover, tcover;
  };
  // "normal" lays a cover, "none" lays none, and "transparent" sets both flags: a transparent
  // cover is still a cover.
  for (const Case& c : {Case{"normal", true, false}, Case{"none", false, false}, Case{"transparent", true, true}}) {
    auto row = qwd::Speech::make();
    row.typeOfBackground = qwd::Text(c.background);
    row.hasButtonsToAnswer = 1;
    row.functionNameAsYes = qwd::Text("");
    // One column of the row feeds two fields of the object, change and switcher, as the last two
    // checks show.
    row.categoryOfPageToTrans = qwd::Text("gacha");
    auto o = SpeechObject::getSpeechObject(row);
    EXPECT_EQ(o.cover, c.cover) << c.background;
    EXPECT_EQ(o.tcover, c.tcover) << c.background;
    EXPECT_TRUE(o.btnMode);
    EXPECT_FALSE(o.action);
    EXPECT_EQ(o.change, "gacha");
    EXPECT_EQ(o.switcher, "gacha");
  }
}

TEST_F(StoryTest, TipLinesTakeTheFacesInOrderAndCloseOnTheLast) {
  // The first tip is edited in place, then its own first area is asked for. That is why the front
  // entry of the result can be taken for this tip.
  auto tip = qwd::Tip::instances().front();
  tip->line1 = qwd::Text("one");
  tip->line2 = qwd::Text("two");
  tip->line3 = qwd::Text("");
  tip->line4 = qwd::Text("four");
  tip->face1 = qwd::Text("Smile");
  tip->face2 = qwd::Text("");
  tip->face3 = qwd::Text("Angry");
  tip->face4 = qwd::Text("Leaving");
  auto tips = facade->getTipArraysOfTheArea(tip->areaSIDs.front().str());
  ASSERT_FALSE(tips.empty());
  const auto& lines = tips.front();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].talk, "four");
  EXPECT_EQ(lines[0].face, "Smile");
  EXPECT_EQ(lines[1].face, "Default");
  // Faces go by the position among the lines kept, not by the column number. "four" stands in
  // line4 but is the third line shown, so it takes face3, "Angry", and face4, "Leaving", is never
  // used.
  EXPECT_EQ(lines[2].face, "Angry");
  EXPECT_EQ(lines[0].action, "nextTalk");
  // The closing action belongs to the last line kept, so a tip with fewer lines still ends its
  // dialog.
  EXPECT_EQ(lines[2].action, "closeTalk");
  EXPECT_FALSE(lines[0].cover);
  EXPECT_FALSE(lines[0].btnMode);
  EXPECT_TRUE(SpeechObject::linesOf({}).empty());
}

TEST_F(StoryTest, EveryGuideGivesAPlaceExplanationOfItsAreaAndPlace) {
  auto entries = facade->makePlaceExpricateArray();
  // One entry for each guide, in the guides' order. The loop depends on both, since it pairs entry
  // i with guide i.
  ASSERT_EQ(entries.size(), qwd::Guide::instances().size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& guide = *qwd::Guide::instances()[i];
    EXPECT_EQ(entries[i].id, static_cast<double>(i));
    EXPECT_EQ(entries[i].name_id, guide.place->name.str() + "解説");
    EXPECT_EQ(entries[i].area, guide.place->area->index);
    EXPECT_EQ(entries[i].quest, guide.place->numInArea);
    EXPECT_TRUE(entries[i].open);
    EXPECT_FALSE(entries[i].played);
    ASSERT_FALSE(entries[i].talk.empty());
    EXPECT_EQ(entries[i].talk.back().action, "closeTalk");
  }
  // A guide of a place the master data lacks is left out, logged.
  qwd::Guide::instances().front()->place = {};
  // Started after the first call, so the text found below can come only from the call made with
  // the emptied place.
  platform::LogCapture log;
  EXPECT_EQ(facade->makePlaceExpricateArray().size(), qwd::Guide::instances().size() - 1);
  // The guide still has its placeSID although the reference was emptied, which is how the log can
  // name the place.
  EXPECT_TRUE(log.contains(qwd::Guide::instances().front()->placeSID.str()));
}

TEST_F(StoryTest, CharactersShowTheFurthestDescriptionTheKnownStoryGivesThem) {
  // beletto's talk sets beletto and radios to 2; the gate of hell sets radios to 3.
  signIn({{"situation", situation({}, Record{{"A1_P5_B_beletto_01", true}, {"A3_P4_gatehell_animation", false}})}});
  // The argument picks the area by its index. The gate of hell event counts although it is marked
  // false: known is enough to move a description on, while the clear flag further down needs the
  // event to have been played.
  auto p = facade->getAppearanceObjects(0);
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  const auto& groups = p.value();
  std::vector<std::string> events;
  // Rebuilds the expected groups in master order: events with at least one appearance that are in
  // area 0 or have no place. groups[i] is then compared with events[i].
  for (const auto& e : StoryEvent::instances())
    if ((!e->place || e->place->area->index == 0) && !e->appearances.empty()) events.push_back(e->staticID.str());
  ASSERT_EQ(groups.size(), events.size());
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].num, static_cast<double>(i));
  const auto radios = qwd::Appearance::fromDic("radios");
  const auto beletto = qwd::Appearance::fromDic("beletto");
  bool sawBeletto = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].clear, events[i] == "A1_P5_B_beletto_01");
    for (const auto& a : groups[i].array) {
      if (a.staticID == "radios") {
        // The two known events give radios 2 and 3, and the higher wins. It holds in every group
        // where radios appears, not just in the group of the event that set it.
        EXPECT_EQ(a.description, radios->description3.str());
      }
      if (a.staticID == "beletto") {
        sawBeletto = true;
        EXPECT_EQ(a.description, beletto->description2.str());
        EXPECT_TRUE(a.img);
      }
    }
  }
  // Without this flag the test would pass even if no group held beletto, because the checks inside
  // the loop would never run.
  EXPECT_TRUE(sawBeletto);

  // Nobody known: description 1 everywhere.
  signIn();
  auto plain = facade->getAppearanceObjects(0);
  ASSERT_TRUE(settle(plain));
  ASSERT_TRUE(plain.isFulfilled());
  for (const auto& g : plain.value())
    for (const auto& a : g.array) EXPECT_EQ(a.description, qwd::Appearance::fromDic(a.staticID)->description1.str());
}

}  // namespace

namespace {

TEST_F(StoryTest, TheCurrentSupporterIsTheFirstOwnedCardOfASupporterCard) {
  testsupport::loadBundledLibrary();
  // Before signIn the promise is already rejected, so no settle is needed to see it.
  EXPECT_TRUE(facade->getCurrentSupporter().isRejected());
  signIn();
  auto first = facade->getCurrentSupporter();
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(first.isFulfilled()) << first.error().message();
  EXPECT_EQ(first.value().cardOwnedID, "alice-o1");
  // NaN equals nothing and is neither above nor below any number, and here it takes the card out
  // of the supporters. The answer then moves on from alice-o1 to alice-o2.
  qwd::Card::fromDic("card0001-1")->indexOnSupporters = std::numeric_limits<double>::quiet_NaN();
  auto second = facade->getCurrentSupporter();
  ASSERT_TRUE(settle(second));
  ASSERT_TRUE(second.isFulfilled()) << second.error().message();
  EXPECT_EQ(second.value().cardOwnedID, "alice-o2");
}

}  // namespace
