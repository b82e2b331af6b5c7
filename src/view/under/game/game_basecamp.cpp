#include "view/under/game/game_basecamp.h"

#include <cstdio>

#include "models/consts/EventID.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/core/LocalTime.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/gameMenuController.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},     {"under", ChildKind::Container},
                              {"basecamp", ChildKind::Container}, {"ranking"},
                              {"ranking.title", ChildKind::Text}, {"strategy"},
                              {"strategy.title", ChildKind::Text}, {"training"},
                              {"training.title", ChildKind::Text}, {"guild"},
                              {"guild.title", ChildKind::Text}};
constexpr ChildUse kPopup[] = {{"ranking.title", ChildKind::Text}, {"clBtn"},
                               {"thum0", ChildKind::Container},    {"thum0.name_id", ChildKind::Text},
                               {"thum0.score", ChildKind::Text},   {"thum0.lv", ChildKind::Text},
                               {"thum0.date", ChildKind::Text},    {"thum1", ChildKind::Container},
                               {"thum2", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"gameBasecampPage", kPage}, {"paraRankingMc", kPopup}};

struct Link {
  const char* button;
  const char* caption;
};
constexpr Link kButtons[] = {{"ranking", "RANKING"}, {"strategy", "作戦会議"}, {"training", "訓練場"}, {"guild", "ギルド"}};

std::string number(double v) { return platform::numberToText(v); }
// "yyyy/MM/dd" in local time.
std::string dayOf(const platform::Date& date) {
  const std::tm t = platform::localCalendar(date);
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}
}  // namespace

std::span<const SymbolUse> game_basecamp::symbolUses() { return kUses; }

std::string game_basecamp::rankLine(size_t i, const std::string& nickName) {
  return "第" + std::to_string(i + 1) + "位 " + platform::HtmlText::escape(nickName);
}

game_basecamp::game_basecamp(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      comment_(std::make_unique<commentUtil>(game_.menuLayer(), &game_)) {
  events_ = std::make_unique<EventProcessor>(clip_, facade_, game_, *comment_,
                                             clip_->childAs<platform::DisplayObjectContainer>("basecamp"), "basecamp");
  for (const Link& link : kButtons) PageWiring::label(*clip_, std::string(link.button) + ".title", link.caption);
}

game_basecamp::~game_basecamp() = default;

void game_basecamp::openContents() {
  place_ = facade_->currentPlaceObject();
  auto under = clip_->childAs<platform::DisplayObjectContainer>("under");
  gameMenuController::disableBtn(*under);
  menu_ = std::make_unique<gameMenuController>(facade_, game_);
  menu_->settingBtn(under, place_, 1);
  PageWiring::label(*clip_, "title", place_.name_id + TITLE_SUFFIX);
  for (const Link& link : kButtons) clip_->child(link.button)->setVisible(false);
  if (!place_.base_back_img) {
    showScene();
    return;
  }
  place_.base_back_img->getBmpDataPromise()
      .then(scope_.guard([this](const std::shared_ptr<platform::BitmapData>& data) {
        picture_ = std::make_shared<platform::Bitmap>(data, platform::Bitmap::PixelSnapping::Auto, true);
        clip_->childAs<platform::DisplayObjectContainer>("basecamp")->addChildAt(picture_, 0);
        showScene();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("game_basecamp: the base camp's picture is missing: " + platform::printableText(e.message()));
        showScene();
      }));
}

void game_basecamp::showScene() {
  bindButtons();
  eventDone_ = events_->addEventListener(EventProcessor::EVENT_COMPLETE, [this](platform::Event&) { rebuildMenu(); });
  events_->run();
}

void game_basecamp::bindButtons() {
  for (const Link& link : kButtons) clip_->child(link.button)->setVisible(true);
  clip_->child("guild")->setVisible(Me::my && Me::my->hasEventPlayed(EventID::eventSIDToOpenGuild));
  PageWiring::button(scope_, *clip_, "ranking", [this] { startRanking(); });
  PageWiring::button(scope_, *clip_, "strategy", [this] {
    soundUtil().setSound();
    ask(ASK_STRATEGY, 16, true);
  });
  PageWiring::button(scope_, *clip_, "training", [this] { ask(ASK_TRAINING, 13, false); });
  PageWiring::button(scope_, *clip_, "guild", [this] { ask(ASK_GUILD, 18, false); });
}

void game_basecamp::rebuildMenu() {
  if (!menu_) return;
  menu_->deleteBtn();
  auto under = clip_->childAs<platform::DisplayObjectContainer>("under");
  menu_->settingBtn(under, facade_->currentPlaceObject(), 1);
}

void game_basecamp::ask(const char* question, double page, bool strategy) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->height = 50;
  options->action = scope_.guard([this, page, strategy](const std::vector<DialogArg>&) {
    if (strategy) game_.outUnderMenuWidthSound();
    game_.autoPageChange(page, "left", "game");
  });
  comment_->commentWindow(question, true, options);
}

void game_basecamp::startRanking() {
  platform::Promise<void> sent;
  try {
    if (!Me::my) throw platform::Error("game_basecamp: no player signed in");
    sent = Me::my->updateTotalValueOfMainTeam();
  } catch (const platform::Error& e) {
    sent = platform::Promise<void>::rejected(e);
  }
  sent.then(scope_.guard([this] { return facade_->getTop3PartyObjectsWithMemberObjects(); }))
      .then(scope_.guard([this](const std::vector<PartyObject>& teams) { showRanking(teams); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("game_basecamp: the ranking cannot be shown: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { startRanking(); }));
      }));
}

void game_basecamp::showRanking(const std::vector<PartyObject>& teams) {
  closeRanking();
  soundUtil().setSound();
  rankingScope_ = std::make_unique<platform::CallbackScope>();
  ranking_ = platform::Library::instance().createAs<platform::MovieClip>("paraRankingMc");
  PageWiring::label(*ranking_, "ranking.title", RANKING_TITLE);
  rankingScope_->own(ranking_->child("clBtn")->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) {
    soundUtil().setSound();
    closeRanking();
  }));
  fillRanking(*ranking_, teams);
  game_.menuLayer()->addChild(ranking_);
}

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
    row->childAs<platform::TextField>("score")->setText(number(team.user.totalValueOfMainTeam));
    row->childAs<platform::TextField>("lv")->setText(number(team.leader.lv));
    row->childAs<platform::TextField>("date")->setText(team.user.last_login ? dayOf(*team.user.last_login) : "");
  }
}

void game_basecamp::closeRanking() {
  rankingScope_.reset();
  if (ranking_) ranking_->removeFromParent();
  ranking_.reset();
}

void game_basecamp::closeContents() {
  eventDone_.reset();
  if (events_) events_->dispose();
  if (comment_) comment_->closeCommentWindow();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (menu_) menu_->deleteBtn(true);
  if (ranking_) {
    soundUtil().setSound();
    closeRanking();
  }
}

}  // namespace qwd
