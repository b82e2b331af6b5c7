/*
 * Opens the pages behind the other tab one after another as a new player, both offline and with
 * the dev server. Each step ends on the tab's home page, where the next one begins, so a step that
 * stops elsewhere breaks those after it. Where the two settings differ, at the device-change code
 * and the campaign code, the step branches on online() and expects the answer that fits.
 */
#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "models/dynamics/Me.h"
#include "models/io/LocalKVS.h"
#include "support/LayoutCheck.h"
#include "utils/webViewer.h"
#include "view/under/etc/campaign_code_input.h"
#include "view/under/etc/change_code_output.h"
#include "view/under/etc/monster_list.h"
#include "view/under/etc/story.h"
#include "view/up/regist_page.h"

namespace playthrough {
namespace {

using platform::Value;

// The other tab, as a person opens every entry of it: the information menu
// with the character gallery and the bestiary, the settings with the sound
// switches (off and on again), a notification preference, a device-change
// code, the campaign code page and the rules menu. Every page passes the
// layout check.
// The layout check of the page shown (the menu bars are the shell's).
::testing::AssertionResult etcLayoutHolds(Playthrough& t, const std::string& name) {
  // Unlike Playthrough::checkLayout, this looks at the page's contents alone, runs on each call,
  // and does not wait for tweens to end. Steps with moving rows therefore play some time before
  // they call it.
  return testsupport::LayoutCheck::holds(*t.game->setup->contents(), name);
}
// The button may as well be prevBtn, so the same helper walks back and checks the earlier page a
// second time.
void openEtc(Playthrough& t, const std::string& button, const std::string& clip) {
  t.tap(button);
  t.reach(clip);
  EXPECT_TRUE(etcLayoutHolds(t, "etc-" + clip));
}
const Step kOtherTab[] = {
    {"the tab's home", [](Playthrough& t) {
       t.open(qwd::Pages::my_etc);
       EXPECT_EQ(t.text("title"), "その他");
       EXPECT_TRUE(etcLayoutHolds(t, "etc-myEtc"));
     }},
    {"information, the gallery and the bestiary", [](Playthrough& t) {
       openEtc(t, "btn0", "infoPage");
       openEtc(t, "btn0", "storyPage");
       auto* gallery = dynamic_cast<qwd::story*>(t.game->setup->clc());
       ASSERT_TRUE(gallery);
       // The gallery page is reached before its pictures are drawn; a layout check made at once
       // would look at an empty page.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return !gallery->drawn().empty(); }, 20000));
       t.play(1200);
       EXPECT_TRUE(etcLayoutHolds(t, "etc-gallery-characters"));
       openEtc(t, "prevBtn", "infoPage");
       // The road's raven has been met: its entry opens from the list.
       t.settle(qwd::Me::my->addKnownEnemies({"blackRavenLv1"}));
       openEtc(t, "btn1", "monsterList");
       auto* bestiary = dynamic_cast<qwd::monster_list*>(t.game->setup->clc());
       ASSERT_TRUE(bestiary);
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return bestiary->ready(); }, 20000));
       t.play(1000);
       ASSERT_FALSE(bestiary->items().empty());
       EXPECT_TRUE(etcLayoutHolds(t, "etc-bestiary-rows"));
       std::shared_ptr<platform::DisplayObject> raven;
       // The loop does not stop at a match, so the last entry with the name is kept. The entry's
       // thum child is what takes the tap.
       for (const auto& item : bestiary->items())
         if (Playthrough::showsText(*item, "ブラックレイヴン")) raven = item->getChildByName("thum");
       ASSERT_TRUE(raven) << "the met raven is named in the list";
       t.tapOn(raven);
       t.reach("monsterDetail");
       t.play(1200);
       EXPECT_EQ(t.text("variety"), "鳥類系") << "the raven's variety has its label";
       EXPECT_TRUE(etcLayoutHolds(t, "etc-bestiary-entry"));
       openEtc(t, "prevBtn", "monsterList");
       openEtc(t, "prevBtn", "infoPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
    {"settings: the sound off and on, a notification preference", [](Playthrough& t) {
       openEtc(t, "btn2", "settingPage");
       openEtc(t, "btn0", "soundPage");
       // The buttons work in pairs: btn0 and btn1 turn the music on and off, btn2 and btn3 the
       // sound effects. Each is switched off first, because a tap on the switch already in force
       // would prove nothing.
       t.tap("btn1");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_bgm"), Value(false));
       // The switch in force is lit, the other one dimmed.
       EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(t.onPage("btn1"))->currentLabel(), "out");
       EXPECT_EQ(std::dynamic_pointer_cast<platform::MovieClip>(t.onPage("btn0"))->currentLabel(), "block");
       EXPECT_TRUE(etcLayoutHolds(t, "etc-sound-music-off"));
       t.tap("btn0");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_bgm"), Value(true));
       t.tap("btn3");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_se"), Value(false));
       t.tap("btn2");
       EXPECT_EQ(qwd::LocalKVS::load("enabled_se"), Value(true));
       openEtc(t, "prevBtn", "settingPage");
       openEtc(t, "btn1", "alertPage");
       t.tap("btn3");
       // The sound switches can be read from the local store right after the tap, but this
       // preference is waited for, for up to 20 seconds.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return qwd::Me::my->preference.get("messageArrivalNotification") == Value(false); }, 20000));
       openEtc(t, "prevBtn", "settingPage");
     }},
    {"a device-change code", [](Playthrough& t) {
       openEtc(t, "btn3", "changeCodeOutput");
       // No notes address is set in this build: their button says so.
       t.tap("notesBtn");
       // The dialog's text is put together from the button's label and the viewer's general
       // message, so both constants take part in the match.
       ASSERT_TRUE(t.pageDialogShows(std::string(qwd::change_code_output::NOTES_LABEL) + qwd::webViewer::NOT_SET));
       EXPECT_TRUE(etcLayoutHolds(t, "etc-device-change-notes-not-set"));
       t.tapOn(Playthrough::dialogBox(*t.game->setup->contents()));
       t.play(500);
       t.tap("btn0");
       if (t.online()) {
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::named(*t.game->setup->contents(), "changeCodeOutOrder") != nullptr; }, 20000));
         EXPECT_TRUE(etcLayoutHolds(t, "etc-device-change-code"));
       } else {
         // Offline no code can be issued: the connection-error dialog says so.
         ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->menu_layer, "通信エラー"); }, 20000));
         t.driver.tapAt(320, 380);
         t.play(200);
       }
       openEtc(t, "prevBtn", "settingPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
    {"a campaign code", [](Playthrough& t) {
       t.open(qwd::Pages::campaign_code_input, qwd::Transition::left);
       EXPECT_TRUE(etcLayoutHolds(t, "etc-campaignCodeInput"));
       // The credits are kept from before the code is entered, so that the gain online, or the
       // lack of one offline, can be told afterwards.
       const double stones = qwd::Me::my->credits();
       // The code is typed with a blank at either end and is still expected to be redeemed online.
       t.type("cid", " DEVSERVER ");
       t.tap("btn0");
       const std::string said = t.online() ? qwd::campaign_code_input::REDEEMED : qwd::regist_page::INVALID_CODE;
       // The answer may stand in the menu layer or in the page's own contents, so both are
       // searched.
       ASSERT_TRUE(t.loop.runUntil([&] { t.driver.advance(20); return Playthrough::showsText(*t.game->menu_layer, said) || Playthrough::showsText(*t.game->setup->contents(), said); }, 20000));
       EXPECT_TRUE(etcLayoutHolds(t, "etc-campaign-answer"));
       if (t.online()) EXPECT_GT(qwd::Me::my->credits(), stones);
       else EXPECT_EQ(qwd::Me::my->credits(), stones);
       t.driver.tapAt(320, 480);
       // After a redeemed code the tap leads back to the tab's home by itself. After a refused one
       // the page stays, and the home page is opened here so that the next step finds its place.
       if (t.online()) t.reach(qwd::Pages::my_etc);
       else {
         t.play(200);
         t.open(qwd::Pages::my_etc, qwd::Transition::right);
       }
     }},
    {"the rules", [](Playthrough& t) {
       openEtc(t, "btn3", "rulesPage");
       openEtc(t, "prevBtn", "myEtc");
     }},
};

TEST_P(Playthrough, TheOtherTab) { walk(join(newPlayer(), kOtherTab)); }

}  // namespace
}  // namespace playthrough
