/*
 * Shows the base camp with its four buttons and lays two popups over the page, the team ranking
 * and, opened from it, a card's detail. The buttons wait for the scene's picture callback; three
 * of them ask before changing the page, while the ranking updates the player's total, fetches the
 * top teams and then builds its popup. Each popup has a callback scope of its own, begun when it
 * opens and ended when it closes, so its listeners last no longer than its clips. Closing the page
 * takes the detail down before the ranking.
 */
#include "view/under/game/game_basecamp.h"

#include <cmath>

#include <cstdio>

#include "models/consts/EventID.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/core/LocalTime.h"
#include "platform/tween/TweenVars.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/imgController.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},     {"under", ChildKind::Container},
                              {"basecamp", ChildKind::Container}, {"ranking"},
                              {"ranking.title", ChildKind::Text}, {"strategy"},
                              {"strategy.title", ChildKind::Text}, {"training"},
                              {"training.title", ChildKind::Text}, {"guild"},
                              {"guild.title", ChildKind::Text}};
// Only the first row is spelt out, but `fillRanking` asks `thum1` and `thum2` for the same text
// fields, so the rows must be built alike.
constexpr ChildUse kPopup[] = {{"ranking.title", ChildKind::Text}, {"clBtn"},
                               {"thum0", ChildKind::Container},    {"thum0.name_id", ChildKind::Text},
                               {"thum0.score", ChildKind::Text},   {"thum0.lv", ChildKind::Text},
                               {"thum0.date", ChildKind::Text},    {"thum0.n0", ChildKind::Container},
                               {"thum0.n0.img", ChildKind::Container}, {"thum1", ChildKind::Container},
                               {"thum2", ChildKind::Container}};
constexpr ChildUse kPanel[] = {{"name_id", ChildKind::Text}, {"stars", ChildKind::Text}, {"bsa", ChildKind::Text},
                               {"ssa", ChildKind::Text},     {"num", ChildKind::Text},   {"back", ChildKind::Container}};
constexpr ChildUse kStrip[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"gameBasecampPage", kPage}, {"paraRankingMc", kPopup}, {"blockLayer"},
                               {"card_list_btn", kPanel},   {"cbtn"},                  {"detailCommentMc", kStrip}};
// The slots of a row's members.
constexpr int kMemberSlots = 5;

// `button` names the child clip and is also the path prefix of its caption, as in "guild.title".
struct Link {
  const char* button;
  const char* caption;
};
constexpr Link kButtons[] = {{"ranking", "RANKING"}, {"strategy", "作戦会議"}, {"training", "訓練場"}, {"guild", "ギルド"}};

// "yyyy/MM/dd" in local time.
std::string dayOf(const platform::Date& date) {
  // The calendar counts years from 1900 and months from 0: a year of 124 and a month of 2 with day
  // 5 give "2024/03/05".
  const std::tm t = platform::localCalendar(date);
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}
}  // namespace

std::span<const SymbolUse> game_basecamp::symbolUses() { return kUses; }

// The index counts from 0, so 0 gives rank 1. The result is set as HTML text, and escaping keeps
// markup characters in a nickname from being read as tags.
std::string game_basecamp::rankLine(size_t i, const std::string& nickName) {
  return "第" + std::to_string(i + 1) + "位 " + platform::HtmlText::escape(nickName);
}

game_basecamp::game_basecamp(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      scene_(scope_, clip_, facade_, game_,
             {.room = "basecamp", .sceneName = "basecamp", .menuMark = 1, .dialogsOverMenus = true,
              .sceneComment = true, .menuAfterEvent = true}) {
  for (const Link& link : kButtons) PageWiring::label(*clip_, std::string(link.button) + ".title", link.caption);
}

game_basecamp::~game_basecamp() = default;

void game_basecamp::openContents() {
  place_ = facade_->currentPlaceObject();
  scene_.standOnMenu(place_);
  PageWiring::label(*clip_, "title", place_.name_id + TITLE_SUFFIX);
  // Hidden until the picture's callback runs `bindButtons`, so nothing can be pressed on a scene
  // that is not ready.
  for (const Link& link : kButtons) clip_->child(link.button)->setVisible(false);
  scene_.showPicture(place_.base_back_img, "game_basecamp: the base camp", [this] { showScene(); });
}

void game_basecamp::showScene() {
  bindButtons();
  scene_.runEvent();
}

void game_basecamp::bindButtons() {
  for (const Link& link : kButtons) clip_->child(link.button)->setVisible(true);
  // Must follow the loop, which shows all four: the guild button goes out of sight again unless a
  // player is signed in and has played the event that opens the guild.
  clip_->child("guild")->setVisible(Me::my && Me::my->hasEventPlayed(EventID::eventSIDToOpenGuild));
  PageWiring::button(scope_, *clip_, "ranking", [this] { startRanking(); });
  PageWiring::button(scope_, *clip_, "strategy", [this] {
    soundUtil().setSound();
    ask(ASK_STRATEGY, Pages::game_strategy_list, true);
  });
  PageWiring::button(scope_, *clip_, "training", [this] { ask(ASK_TRAINING, Pages::game_training_room, false); });
  PageWiring::button(scope_, *clip_, "guild", [this] { ask(ASK_GUILD, Pages::game_guild, false); });
}

void game_basecamp::ask(const char* question, PageAddress page, bool strategy) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 50;
  // `page` and `strategy` are captured by value because the answer comes after `ask` has returned.
  // Only the strategy page also sends the under menu out before the change.
  options->action = scope_.guard([this, page, strategy](const std::vector<DialogArg>&) {
    if (strategy) game_.outUnderMenuWidthSound();
    game_.autoPageChange(page, Transition::left);
  });
  scene_.comment().commentWindow(question, true, options);
}

// The player's own total is updated first and the teams are fetched only after that succeeds, so
// the list is not asked for while the update is still under way. With nobody signed in the chain
// starts rejected, and so takes the same path as a failed request.
void game_basecamp::startRanking() {
  const platform::Promise<void> sent =
      Me::my ? Me::my->updateTotalValueOfMainTeam()
             : platform::Promise<void>::rejected(platform::Error("game_basecamp: no player signed in"));
  sent.then(scope_.guard([this] { return facade_->getTop3PartyObjectsWithMemberObjects(); }))
      .then(scope_.guard([this](const std::vector<PartyObject>& teams) { showRanking(teams); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("game_basecamp: the ranking cannot be shown: " + platform::printableText(e.message()));
        // The retry runs the whole chain again, the update included.
        game_.loadingOut(scope_.guard([this] { startRanking(); }));
      }));
}

void game_basecamp::showRanking(const std::vector<PartyObject>& teams) {
  // A second answer replaces the popup instead of stacking another on it. This has to come before
  // `begin`, because closing also ends the scope.
  closeRanking();
  soundUtil().setSound();
  rankingScope_.begin();
  ranking_ = platform::Library::instance().createAs<platform::MovieClip>("paraRankingMc");
  PageWiring::label(*ranking_, "ranking.title", RANKING_TITLE);
  rankingScope_.on(*ranking_->child("clBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    soundUtil().setSound();
    closeRanking();
  });
  // The popup is filled and bound before it joins the menu layer, so its placeholder content is
  // not seen. `bindMembers` reads `ranking_`, which must be set by then.
  fillRanking(*ranking_, teams);
  bindMembers(teams);
  game_.menuLayer()->addChild(ranking_);
}

// Fills a fixed number of rows from a list that may be shorter. Texts come from the team's user
// and leader, pictures from its members; slots without a member are hidden.
void game_basecamp::fillRanking(platform::DisplayObjectContainer& popup, const std::vector<PartyObject>& teams) {
  for (int i = 0; i < kRows; ++i) {
    auto row = popup.childAs<platform::DisplayObjectContainer>("thum" + std::to_string(i));
    if (static_cast<size_t>(i) >= teams.size()) {
      // Fewer than three teams: the rows without one stay out of sight.
      row->setVisible(false);
      continue;
    }
    const PartyObject& team = teams[static_cast<size_t>(i)];
    row->childAs<platform::TextField>("name_id")->setHtmlText(rankLine(static_cast<size_t>(i), team.user.name_id));
    // A total the player's record lacks counts 0, as the ranking counts it.
    const double total = team.user.totalValueOfMainTeam;
    row->childAs<platform::TextField>("score")->setText(countText(std::isnan(total) ? 0 : total, Rounding::None));
    row->childAs<platform::TextField>("lv")->setText(countText(team.leader.lv, Rounding::None));
    // A team whose user has no recorded login gets an empty date.
    row->childAs<platform::TextField>("date")->setText(team.user.last_login ? dayOf(*team.user.last_login) : "");
    // A team without a member list counts as having no members, which hides its slots but keeps
    // its texts.
    const size_t members = team.memberObjects ? team.memberObjects->size() : 0;
    for (int j = 0; j < kMemberSlots; ++j) {
      auto slot = row->findChild(std::string("n").append(std::to_string(j)));
      // The slots are numbered without gaps, so the first missing one ends the row.
      if (!slot) break;
      auto slotBox = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(slot);
      if (static_cast<size_t>(j) >= members || !slotBox) {
        slot->setVisible(false);
        continue;
      }
      slot->setVisible(true);
      const CardOwnedObject& member = (*team.memberObjects)[static_cast<size_t>(j)];
      auto img = slotBox->childAs<platform::MovieClip>("img");
      // Only the first member's slot has a frame per rank: row 0 stops at frame 4, row 1 at 3 and
      // row 2 at 2.
      if (j == 0) img->gotoAndStop(4 - i);
      // A clip without width or height gives no size to draw to, so its picture is left out.
      if (member.img && img->width() > 0 && img->height() > 0) {
        auto drawn = imgController().draw(*member.img, img->width(), img->height());
        auto picture = std::make_shared<platform::Bitmap>(drawn, platform::Bitmap::PixelSnapping::Auto, true);
        picture->setName("cardPicture");
        // The new picture already has this name but is not a child yet, so the search can only
        // find an earlier one.
        if (auto old = img->findChild("cardPicture")) old->removeFromParent();
        // The picture fills the slot's clip, whose scale it must not take twice.
        picture->setScaleX(1 / img->scaleX());
        // In a clip scaled to 0.5 the picture gets 2, and 0.5 * 2 leaves it at the size it was
        // drawn.
        picture->setScaleY(1 / img->scaleY());
        img->addChild(picture);
      }
      if (auto lv = std::dynamic_pointer_cast<platform::TextField>(slotBox->findChild("lv")))
        lv->setText(countText(member.level, Rounding::None));
    }
  }
}

// Keeps to the same limits as `fillRanking`, so only slots that show a member get a listener. The
// listeners belong to `rankingScope_` and end with the popup.
void game_basecamp::bindMembers(const std::vector<PartyObject>& teams) {
  for (int i = 0; i < kRows && static_cast<size_t>(i) < teams.size(); ++i) {
    const auto& members = teams[static_cast<size_t>(i)].memberObjects;
    if (!members) continue;
    auto row = ranking_->childAs<platform::DisplayObjectContainer>("thum" + std::to_string(i));
    for (size_t j = 0; j < members->size() && j < static_cast<size_t>(kMemberSlots); ++j) {
      auto slot = row->findChild(std::string("n").append(std::to_string(j)));
      if (!slot) break;
      // Copied for the listener, because `teams` is a reference that need not outlive the set-up
      // while the click comes later.
      const CardOwnedObject member = (*members)[j];
      rankingScope_.on(*slot, platform::PointerEvent::CLICK, rankingScope_.guard([this, member](platform::Event&) {
        openCardDetail(member);
      }));
    }
  }
}

void game_basecamp::openCardDetail(const CardOwnedObject& card) {
  // One detail at a time: further clicks on members do nothing until the panel is closed.
  if (detailPanel_) return;
  soundUtil().setSound();
  auto& lib = platform::Library::instance();
  auto layer = game_.menuLayer();
  detailScope_.begin();
  detailBlock_ = lib.create("blockLayer");
  detailBlock_->setWidth(640);
  detailBlock_->setHeight(960);
  detailBlock_->setMouseEnabled(false);
  layer->addChild(detailBlock_);

  detailPanel_ = lib.createAs<platform::MovieClip>("card_list_btn");
  detailPanel_->setName("card_list_btn");
  // Centred on the 640 by 960 layout, then raised by 30.
  detailPanel_->setPosition(320 - kPanelWidth / 2, 480 - kPanelHeight / 2 - 30);
  // Card names are the master data's own text.
  detailPanel_->childAs<platform::TextField>("name_id")->setText(card.name_id + " " + card.titleName);
  detailPanel_->childAs<platform::TextField>("stars")->setText(card.stars);
  for (const char* empty : {"bsa", "ssa", "num"}) detailPanel_->childAs<platform::TextField>(empty)->setText("");
  auto close = lib.create("cbtn");
  close->setName("cbtn");
  close->setWidth(50);
  close->setHeight(50);
  // The width is read before the button is added, so the button cannot affect it. At 50 wide and
  // 90 in from the right edge, it leaves a margin of 40.
  close->setPosition(detailPanel_->width() - 90, 10);
  detailPanel_->addChild(close);
  detailScope_.on(*close, platform::PointerEvent::CLICK, detailScope_.guard([this](platform::Event&) {
    soundUtil().setSound();
    closeCardDetail(true);
  }));
  layer->addChild(detailPanel_);
  // Comes after the panel exists, since the picture's holder goes into the panel's `back`. The
  // picture itself may arrive later.
  composeDetail(card);

  detailComment_ = lib.createAs<platform::MovieClip>("detailCommentMc");
  detailComment_->setName("detailCommentMc");
  detailComment_->gotoAndStop("left");
  // Starts below the 960 high layout and slides up to 800 within a second.
  detailComment_->setY(1000);
  detailComment_->childAs<platform::TextField>("comment")->setHtmlText(card.detail_text);
  layer->addChild(detailComment_);
  detailScope_.tween(*detailComment_, platform::TweenVars().to("y", 800).time(1).transition("easeOutQuint"));
  // Undone by `closeCardDetail(true)`, which the close button calls.
  game_.outUnderMenu();
}

// Combines the card's own images with those of its master card. Without a master card the panel
// stays open with its texts and no picture.
void game_basecamp::composeDetail(const CardOwnedObject& card) {
  const auto master = Card::findOneBySID(card.cardSID);
  if (!master) {
    platform::logLine("game_basecamp: no master card " + card.cardSID);
    return;
  }
  auto holder = std::make_shared<platform::Sprite>();
  detailPanel_->childAs<platform::DisplayObjectContainer>("back")->addChild(holder);
  detailPicture_ = std::make_unique<cardImgController>("detail_prof_big");
  cardImgSource source = cardImgSource::fromCard(*master);
  // The owned card's images take precedence; the master card fills in what it lacks.
  if (card.img) source.img = card.img;
  if (card.detail_img) source.detail_img = card.detail_img;
  // Uses `detailPicture_`, which `closeCardDetail` resets. As it may run only after a fetch, it is
  // tied to `detailScope_`, which is ended before that reset.
  auto compose = detailScope_.guard([this, holder](cardImgSource source) {
    detailPicture_->addCardImg(holder, source).otherwise([](const platform::Error& e) {
      platform::logLine("game_basecamp: the card's picture cannot be shown: " + platform::printableText(e.message()));
    });
  });
  const auto detail = master->imageDetail.row();
  // Nothing has to be fetched when the detail image is already there, or when the master card
  // names none; in the second case the picture is composed without it.
  if (source.detail_img || !detail) {
    compose(source);
    return;
  }
  detail->getBmpDataPromise()
      .then([compose, source](const std::shared_ptr<platform::BitmapData>& data) mutable {
        source.detail_img = data;
        compose(source);
      })
      .otherwise([](const platform::Error& e) {
        platform::logLine("game_basecamp: the card's picture is missing: " + platform::printableText(e.message()));
      });
}

// The scope ends first, so no listener, tween or late picture works on clips that are being taken
// down. The panel is the mark of an open detail, and without it the call does nothing.
void game_basecamp::closeCardDetail(bool slideMenuIn) {
  if (!detailPanel_) return;
  detailScope_.end();
  if (detailPicture_) detailPicture_->deleteAllCardImg();
  detailPicture_.reset();
  detailPanel_->removeFromParent();
  detailPanel_.reset();
  if (detailComment_) detailComment_->removeFromParent();
  detailComment_.reset();
  if (detailBlock_) detailBlock_->removeFromParent();
  detailBlock_.reset();
  if (slideMenuIn) game_.inUnderMenu();
}

// Also called with no popup open, as `showRanking` does before its first one, so a null `ranking_`
// is accepted.
void game_basecamp::closeRanking() {
  rankingScope_.end();
  if (ranking_) ranking_->removeFromParent();
  ranking_.reset();
}

void game_basecamp::closeContents() {
  scene_.close();
  // The page itself is closing, so the under menu is not slid back in here.
  closeCardDetail(false);
  // Tested so that the closing sound is played only when a ranking is really open.
  if (ranking_) {
    soundUtil().setSound();
    closeRanking();
  }
}

}  // namespace qwd
