/*
 * Shows the user stored as search_result in the shared "friend" record and collects an invitation
 * when the send button is pressed. openContents reads the record once, fills in the name and
 * picture and wires both buttons; closeContents drops the picture loader and empties its holder.
 */
#include "view/under/friend/friend_detail.h"

#include "models/TempStore.h"
#include "platform/display/TextField.h"
#include "utils/imgLoader.h"
#include "view/under/friend/InviteLinks.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"id", ChildKind::Text},
                              {"thum", ChildKind::Container},
                              {"commentBox", ChildKind::Text},
                              {"sendBtn", ChildKind::Clip, kOverOut},
                              {"sendBtn.title", ChildKind::Text},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"friendDetail", kPage}};

// A value of another type counts as empty, so an id stored as a number reads as "".
std::string textOf(const platform::Value& v) { return v.isText() ? v.asText() : std::string(); }
}  // namespace

std::span<const SymbolUse> friend_detail::symbolUses() { return kUses; }

friend_detail::~friend_detail() = default;

void friend_detail::openContents() {
  const platform::Value& memory = TempStore::appData.get("friend");
  // Each level is checked before it is indexed, so a missing record or user gives an empty name
  // and id.
  const platform::Value user = memory.isRecord() ? memory["search_result"] : platform::Value();
  const std::string id = user.isRecord() ? textOf(user["id"]) : std::string();
  clip_->childAs<platform::TextField>("id")->setText(user.isRecord() ? textOf(user["name"]) : std::string());
  PageWiring::label(*clip_, "sendBtn.title", SEND_CAPTION);
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");

  auto thum = clip_->childAs<platform::DisplayObjectContainer>("thum");
  // Emptied first, so a picture from an earlier opening does not stay under the new one.
  thum->removeChildren();
  pictureAddress_ = InviteLinks::pictureAddress(id);
  if (!pictureAddress_.empty()) picture_ = std::make_unique<imgLoader>(thum, pictureAddress_);

  // The id is captured by value because it is local to this call. The comment is read at the
  // press, and each press replaces the whole of gathered_.
  PageWiring::button(scope_, *clip_, "sendBtn", [this, id] {
    gathered_ = platform::Record{{"id", id},
                                 {"app", InviteLinks::APP_NAME},
                                 {"site", InviteLinks::urlToOfficialSite},
                                 {"comment", PageWiring::typed(*clip_, "commentBox")}};
  });
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::friend_detail_prof, Transition::right); });
}

void friend_detail::closeContents() {
  picture_.reset();
  clip_->childAs<platform::DisplayObjectContainer>("thum")->removeChildren();
}

}  // namespace qwd
