/*
 * Lets the player edit a greeting and sends it once a question has been confirmed. The constructor
 * sets the fixed captions and the length limit, openContents loads the present greeting and wires
 * the buttons, and send stores the text and leaves the page on success. The text field itself
 * holds the edit; no copy is kept in the class.
 */
#include "view/under/friend/friend_profile.h"

#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text}, {"btnText", ChildKind::Text}, {"ex", ChildKind::Text},
                              {"body", ChildKind::Text},  {"btn0", ChildKind::Clip, kHover},
                              {"prevBtn", ChildKind::Clip, kHover}};
constexpr SymbolUse kUses[] = {{"friendProfile", kPage}};
}  // namespace

std::span<const SymbolUse> friend_profile::symbolUses() { return kUses; }

friend_profile::friend_profile(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "btnText", SET);
  PageWiring::label(*clip_, "ex", EX);
  // The limit sits on the field, and send does no length check of its own.
  clip_->childAs<platform::TextField>("body")->setMaxChars(GREETING_MAX);
}

friend_profile::~friend_profile() = default;

void friend_profile::openContents() {
  // Each opening writes the stored greeting over whatever was typed before; without a player
  // object the field is empty.
  clip_->childAs<platform::TextField>("body")->setText(Me::my ? Me::my->greetingForOthers() : "");
  clip_->child("btn0")->setVisible(true);
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.goBackPrev(); });
  PageWiring::button(scope_, *clip_, "btn0", [this] {
    auto options = std::make_shared<DialogOptions>();
    options->change = false;
    options->cover = true;
    options->height = 250;
    // The only way to a first send is through this answer; the button itself just opens the
    // question.
    options->action = scope_.guard([this](const std::vector<DialogArg>&) { send(); });
    comment_->commentWindow(ASK, true, options);
  });
}

void friend_profile::send() {
  // Read on each run, so a retry sends what the field holds at that moment.
  const std::string greeting = clip_->childAs<platform::TextField>("body")->text();
  Me::my->setGreetingForOthers(greeting)
      .then(scope_.guard([this] { game_.goBackPrev(); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_profile: the greeting was not set: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { send(); }));
      }));
}

void friend_profile::closeContents() {
  if (comment_) comment_->closeCommentWindow();
}

}  // namespace qwd
