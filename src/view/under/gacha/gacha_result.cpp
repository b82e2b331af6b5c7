/*
 * Presents a finished draw card by card, then offers the next steps. openContents() takes the
 * parameters, lays out the panels and starts a timer; tick() advances the strip until the last
 * card, then rise() lifts the comment panel and its completion calls finish(). From there count()
 * reports the draw if a task needs it and runTasks() runs the task pipeline. replay() draws again
 * and hands new parameters to the movie page. closeContents() undoes what was added to the clip.
 */
#include "view/under/gacha/gacha_result.h"

#include "cevent/CustomEvent.h"
#include "cevent/SlideEvent.h"
#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/slideBar.h"
#include "view/under/gacha/employmentCount.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::MovieClip;
using platform::TextField;

namespace {
constexpr std::string_view kButtonFrames[] = {"out", "over"};
constexpr std::string_view kOpening[] = {"start"};
constexpr std::string_view kCommentFrames[] = {"left"};
constexpr ChildUse kPage[] = {{"openingWhite", ChildKind::Clip, kOpening},
                              {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},
                              {"swich", ChildKind::Any},
                              {"replayBtn", ChildKind::Clip, kButtonFrames},
                              {"prevBtn", ChildKind::Clip, kButtonFrames},
                              {"prevBtn.btnText", ChildKind::Text},
                              {"replay", ChildKind::Text},
                              {"consumption0", ChildKind::Text}};
constexpr ChildUse kPanel[] = {{"back", ChildKind::Container}, {"bsa", ChildKind::Text},   {"ssa", ChildKind::Text},
                               {"element", ChildKind::Text},   {"style", ChildKind::Text}, {"stars", ChildKind::Text},
                               {"name_id", ChildKind::Text},   {"num", ChildKind::Text}};
constexpr ChildUse kComment[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"gachaResultPage", kPage}, {"card_list_btn", kPanel}, {"detailCommentMc", kComment, kCommentFrames}};

constexpr const char* kEmployment = LogicToJudge::employmentCounter;

// True for exactly "SH" and for anything that begins with "ESA"; rfind at position 0 serves as a
// prefix test.
bool specialKind(const std::string& rarity) { return rarity == "SH" || rarity.rfind("ESA", 0) == 0; }
}  // namespace

std::span<const SymbolUse> gacha_result::symbolUses() { return kUses; }

// For the special kinds the bsa, ssa, element and style texts stay empty, which blanks those
// fields on the panel; the other three are filled for every card.
gacha_result::PanelTexts gacha_result::panelTexts(const CardObject& card, int place) {
  PanelTexts t;
  if (!specialKind(card.title)) {
    t.bsa = "BS:" + card.bsa_name;
    t.ssa = "SS:" + card.ssa_name;
    t.element = "属性:" + card.element;
    t.style = "職種:" + card.style;
  }
  t.stars = card.stars;
  t.name_id = card.name_id + " " + card.titleName;
  t.num = std::to_string(place);
  return t;
}

gacha_result::gacha_result(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), comment_(std::make_unique<commentUtil>(clip_, &game_)) {
  // The processor exists only with a facade. runTasks() uses it unchecked and relies on count()
  // having returned early when there is none.
  if (facade_) processor_ = std::make_unique<TaskProcessor>(*facade_, game_);
}

// Defined here, where the types the header only forward-declares are complete, as their unique_ptr
// members require.
gacha_result::~gacha_result() = default;

int gacha_result::cardInView() const { return bar_ ? bar_->pcount() : 0; }

void gacha_result::openContents() {
  params_ = drawResultParams::take();
  // Null for an unknown mode, including an empty parameter set; the cards still show, but finish()
  // then offers no replay.
  terms_ = contractTerms::byMode(params_.mode);
  finished_ = counted_ = replaying_ = false;
  if (auto opening = clip_->childAs<MovieClip>("openingWhite"); opening->hasLabel("start")) opening->gotoAndPlay("start");

  panel_ = platform::Library::instance().createAs<MovieClip>("detailCommentMc");
  panel_->setName("detailCommentMc");
  panel_->gotoAndStop("left");
  panel_->setMouseEnabled(false);
  panel_->setMouseChildren(false);
  panel_->setY(COMMENT_START_Y);
  clip_->addChild(panel_);
  showComment(0);

  // Must run before the timer is created, since the number of panels sets its number of ticks.
  layOut();

  for (const char* hidden : {"replayBtn", "prevBtn"}) clip_->child(hidden)->setVisible(false);
  PageWiring::label(*clip_, "replay", "");
  PageWiring::label(*clip_, "consumption0", "");

  // One tick per panel: the advances between cards plus a last one that ends the show. An empty
  // draw still gets one tick, so the page reaches finish() and its back button.
  timer_ = std::make_unique<platform::Timer>(TICK_MS, static_cast<int>(std::max<size_t>(1, panels_.size())));
  timer_->onTick(scope_.guard([this](int n) { tick(n); }));
  timer_->start();
}

void gacha_result::layOut() {
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  auto& lib = platform::Library::instance();
  double width = 0;
  for (size_t i = 0; i < params_.gachaDataArray.size(); ++i) {
    const CardObject& card = params_.gachaDataArray[i];
    auto p = lib.createAs<MovieClip>("card_list_btn");
    p->setName("card" + std::to_string(i));
    width = p->width();
    // Panels stand one width plus the gap apart, after a margin of 15. With a width of 500 they
    // start at 15, 530 and 1045.
    p->setPosition(15 + static_cast<double>(i) * (width + PANEL_GAP), 15);
    const PanelTexts t = panelTexts(card, static_cast<int>(i) + 1);
    const std::pair<const char*, const std::string*> fields[] = {{"bsa", &t.bsa},         {"ssa", &t.ssa},
                                                                 {"element", &t.element}, {"style", &t.style},
                                                                 {"stars", &t.stars},     {"name_id", &t.name_id},
                                                                 {"num", &t.num}};
    for (const auto& [name, text] : fields) PageWiring::label(*p, name, *text);
    // The card's place in the draw stands on a badge at the end of its name's line.
    auto num = p->child("num");
    auto badge = std::make_shared<platform::Shape>();
    badge->setName("numBadge");
    badge->graphics().beginFill(PLACE_BADGE_COLOUR);
    badge->graphics().drawRect(num->x(), num->y(), num->width(), num->height());
    // Inserting the badge at the number's own index pushes the number one place up, so the badge
    // lies directly behind the text.
    p->addChildAt(badge, p->getChildIndex(*num));
    area->addChild(p);
    panels_.push_back(p);
    // The composer is kept in pictures_ so that closeContents() can delete its images. A failed
    // picture is only logged and doesn't hold up the page.
    auto& composer = pictures_.emplace_back(std::make_unique<cardImgController>("gacha"));
    cardImgSource source = cardImgSource::fromCardObject(card);
    composer->addCardImg(p->childAs<platform::DisplayObjectContainer>("back"), source)
        .otherwise([](const platform::Error& e) {
          Logger::log("gacha_result", 1, "a card picture failed: " + e.message());
        });
  }
  // The base grows with the strip: three panels give 3 * 564 = 1692.
  area->child("base")->setWidth(static_cast<double>(panels_.size()) * BASE_STEP);
  // The cards beside the one in view stay off the screen.
  mask_ = std::make_shared<platform::Shape>();
  mask_->graphics().beginFill(0xFFFFFF);
  // Drawn in the coordinates of the clip, not of the strip, so the window stays put while the
  // strip slides beneath it.
  mask_->graphics().drawRect(0, area->y(), 640, area->height());
  clip_->addChild(mask_);
  area->setMask(mask_);
  // The slide step equals the distance between panels, so a step brings the next card to the same
  // place.
  bar_ = std::make_unique<slideBar>(clip_, area, width + PANEL_GAP);
  bar_->setupItem(panels_.size(), platform::Value(), "gacha");
  // The slide buttons stay hidden while the timer moves the strip; tick() shows them at the end if
  // there is more than one card.
  bar_->hideBtton();
  scope_.on(*bar_, SlideEvent::SLIDE_MOVE, [this](platform::Event& e) {
    showComment(static_cast<size_t>(e.as<CustomEvent>().data["num"].numberOr(0)));
    bounceSwitch();
  });
}

void gacha_result::showComment(size_t card) {
  // Covers an empty draw, where openContents() still asks for card 0, and an index past the last
  // card.
  if (!panel_ || card >= params_.gachaDataArray.size()) return;
  panel_->childAs<TextField>("comment")->setHtmlText(params_.gachaDataArray[card].detail_text);
}

// Dips the switch to 918 and, once there, brings it back to 898, each in a tenth of a second.
void gacha_result::bounceSwitch() {
  auto swich = clip_->child("swich");
  scope_.tween(*swich, platform::TweenVars().to("y", 918).time(0.1).transition("easeInQuint").onComplete(scope_.guard([this] {
    scope_.tween(*clip_->child("swich"), platform::TweenVars().to("y", 898).time(0.1).transition("easeInQuint"));
  })));
}

void gacha_result::tick(int) {
  // Adding 1 on the left avoids subtracting from an unsigned size: with no panels, 1 < 0 is false
  // and the show ends at once, without touching the strip.
  if (static_cast<size_t>(cardInView()) + 1 < panels_.size()) {
    bar_->nextList();
    bar_->hideBtton();
    return;
  }
  timer_->stop();
  game_.itemBoxOpen();
  // Dragging is connected only after the last card, so a press can't compete with the timer's own
  // advances.
  scope_.on(*clip_->child("addArea"), platform::PointerEvent::MOUSE_DOWN,
            [this](platform::Event& e) { bar_->MouseDown(e.as<platform::PointerEvent>()); });
  rise();
  if (panels_.size() > 1) bar_->visibleBtn();
}

void gacha_result::rise() {
  scope_.tween(*panel_, platform::TweenVars()
                            .to("y", COMMENT_Y)
                            .time(1)
                            .transition("easeOutQuint")
                            .onComplete(scope_.guard([this] { finish(); })));
}

void gacha_result::finish() {
  finished_ = true;
  // The offer needs a known contract, a single-card draw and the replay flag that came with the
  // parameters; the balance isn't read again here.
  if (terms_ && params_.timesToPlay == 1 && params_.replay) {
    auto btn = clip_->child("replayBtn");
    btn->setVisible(true);
    PageWiring::label(*clip_, "consumption0", terms_->resultConsumption());
    PageWiring::label(*clip_, "replay", REPLAY);
    PageWiring::button(scope_, *clip_, "replayBtn", scope_.guard([this] { replay(); }));
  }
  clip_->child("prevBtn")->setVisible(true);
  PageWiring::label(*clip_, "prevBtn.btnText", PREV);
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] {
    game_.autoPageChange(Pages::my_gacha, Transition::right);
    game_.inUnderMenuWithSoundReset();
  }));
  // Counting starts only after the back button is wired, so leaving the page doesn't depend on the
  // report's success.
  count();
}

void gacha_result::count() {
  if (!facade_ || !Me::my) return;
  // With no open employment task there is nothing to report, so the pipeline runs directly.
  if (facade_->getCurrentRestTasks(std::string(kEmployment)).empty()) {
    runTasks();
    return;
  }
  // The area contract has no draw table in its row; its ID comes from the setting carried in the
  // parameters.
  const std::string lot = terms_ && terms_->kind != contractTerms::Kind::Area
                              ? std::string(terms_->lotSID)
                              : (params_.setting ? params_.setting->lotSID : std::string());
  // The pipeline follows only a successful count. On failure, loadingOut gets a callback that
  // calls count() again, which also checks the open tasks anew.
  Me::my->addToCounter(kEmployment, employmentCount(lot, params_.timesToPlay, params_.gachaDataArray))
      .then(scope_.guard([this] { runTasks(); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("gacha_result", 1, "the employment count failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { count(); }));
            }))
      .done();
}

void gacha_result::runTasks() {
  // Set before the pipeline starts, and also when no report was needed, so it marks that the
  // counting step is over, not that the tasks succeeded.
  counted_ = true;
  static constexpr std::string_view kLogics[] = {kEmployment};
  processor_->finalizeTasksAndShow(kLogics)
      .otherwise(scope_.guard([](const platform::Error& e) {
        Logger::log("gacha_result", 1, "the task pipeline failed: " + e.message());
      }))
      .done();
}

void gacha_result::replay() {
  // A press while a draw is pending is ignored, so it can't start a second one.
  if (replaying_ || !terms_ || !facade_) return;
  const std::string lot = terms_->kind == contractTerms::Kind::Area
                              ? (params_.setting ? params_.setting->lotSID : std::string())
                              : std::string(terms_->lotSID);
  auto notice = [this](const std::string& text) {
    comment_->commentWindow(text, false, std::make_shared<DialogOptions>());
  };
  // An area contract without a setting ends up here: the user gets a notice and no draw is
  // requested.
  if (lot.empty()) {
    notice(NO_SETTING);
    return;
  }
  platform::Promise<std::vector<CardObject>> draw;
  // Catches errors thrown by the call itself; those that arrive through the promise go to the
  // handler below. replaying_ is still false here, so the button can be pressed again after the
  // notice.
  try {
    switch (terms_->kind) {
      case contractTerms::Kind::Special:
        draw = facade_->playPremiumGacha(1, lot);
        break;
      case contractTerms::Kind::Area:
        draw = facade_->playAreaGacha(1, lot);
        break;
      case contractTerms::Kind::Normal:
        draw = facade_->playFreeGacha(1, lot);
        break;
    }
  } catch (const platform::Error& e) {
    notice(e.message());
    return;
  }
  // Set before the handlers are attached, since both of them clear it.
  replaying_ = true;
  draw.then(scope_.guard([this](const std::vector<CardObject>& cards) {
        replaying_ = false;
        // Starting from a copy keeps the mode and the area setting for the following pages; only
        // the cards, the count and the replay offer are replaced.
        drawResultParams next = params_;
        next.gachaDataArray = cards;
        next.timesToPlay = 1;
        // Judged by the balance at the moment the draw returns. At a cost of 30, a balance of 30
        // offers another replay and 29 doesn't.
        next.replay = terms_->covers(terms_->balance());
        next.handOn();
        game_.autoPageChange(terms_->moviePage, Transition::right);
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("gacha_result", 1, "the replay failed: " + e.message());
              // Must be cleared before the retry, or replay() would return at its first check.
              replaying_ = false;
              // The same draw again, as on the contract page.
              game_.loadingOut(scope_.guard([this] { replay(); }));
            }))
      .done();
}

// The null checks let this run even if the page never opened. The timer stops first, so no tick
// meets a deleted bar or panel list.
void gacha_result::closeContents() {
  if (timer_) timer_->stop();
  timer_.reset();
  if (bar_) bar_->deleteBar();
  bar_.reset();
  for (auto& p : pictures_) p->deleteAllCardImg();
  pictures_.clear();
  for (auto& p : panels_) p->removeFromParent();
  panels_.clear();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
  comment_->closeCommentWindow();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  // addArea belongs to the clip and outlasts the panels, so its mask and horizontal position are
  // reset rather than the child removed.
  area->setMask(nullptr);
  area->setX(0);
  if (mask_) mask_->removeFromParent();
  mask_.reset();
}

}  // namespace qwd
