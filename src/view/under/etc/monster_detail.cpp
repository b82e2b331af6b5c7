/*
 * Fills the page with one enemy that the bestiary list left in TempStore, and hands the page
 * parameters back when the player returns. openContents wires the back button first, then writes
 * the labels, and builds the comment panel and picture only for a matching enemy. closeContents
 * removes those two built parts, while the labels belong to the clip.
 */
#include "view/under/etc/monster_detail.h"

#include <array>
#include <utility>

#include "models/TempStore.h"
#include "models/app/EnemyObject.h"
#include "models/statics/Image.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/imgController.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"name_id", ChildKind::Text}, {"area", ChildKind::Text},
                              {"variety", ChildKind::Text}, {"element", ChildKind::Text},
                              {"img", ChildKind::Container}, {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr ChildUse kComment[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"monsterDetail", kPage}, {"detailCommentMc", kComment}};

constexpr std::array<std::pair<std::string_view, const char*>, 7> kVarieties = {{
    {"human", "人間系"},
    {"bird", "鳥類系"},
    {"animal", "動物系"},
    {"undead", "不死系"},
    {"insect", "昆虫系"},
    {"element", "精霊系"},
    {"etc", "不明"},
}};
}  // namespace

std::span<const SymbolUse> monster_detail::symbolUses() { return kUses; }

// A linear search of the seven pairs: "bird" gives its label, while a symbol that is not listed
// gives an empty text instead of an error.
std::string monster_detail::varietyCheck(const std::string& variety) {
  for (const auto& [symbol, label] : kVarieties)
    if (symbol == variety) return label;
  return "";
}

monster_detail::monster_detail(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

monster_detail::~monster_detail() = default;

void monster_detail::openContents() {
  args_ = TempStore::getParamsFromPrevPage();
  enemy_ = TempStore::selectedMonster;
  PageWiring::label(*clip_, "prevBtn.btnText", BACK_LABEL);
  clip_->child("prevBtn")->setProp("num", platform::Value(static_cast<double>(Pages::monster_list.num)));
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { prevPage(); });
  // The enemy must be the one the parameters name. If select_item_id is "a2" while the stored
  // enemy has staticID "a1", the entry counts as not shown.
  const bool shown = enemy_ && args_.get("select_item_id").textOr("") == enemy_->staticID;
  // The labels are written in both cases, so text already in the clip's fields does not stay when
  // there is no entry.
  PageWiring::label(*clip_, "name_id", shown ? enemy_->name_id : "");
  PageWiring::label(*clip_, "area", shown ? enemy_->appearIn : "");
  PageWiring::label(*clip_, "variety", shown ? varietyCheck(enemy_->variety) : "");
  PageWiring::label(*clip_, "element", shown ? enemy_->element : "");
  // The back button is wired above, so the page can be left even without an entry.
  if (!shown) return;

  comment_ = platform::Library::instance().createAs<platform::DisplayObjectContainer>("detailCommentMc");
  if (auto mc = std::dynamic_pointer_cast<platform::MovieClip>(comment_)) mc->gotoAndStop("left");
  comment_->setY(COMMENT_Y);
  PageWiring::label(*comment_, "comment", enemy_->detail_text);
  clip_->addChild(comment_);

  // A holder of its own lets closeContents take the picture away without touching the clip's `img`
  // container.
  holder_ = std::make_shared<platform::Sprite>();
  clip_->childAs<platform::DisplayObjectContainer>("img")->addChild(holder_);
  // Either the image or its bitmap may be missing; the holder then stays empty and the texts still
  // show.
  if (auto data = enemy_->detail_img ? enemy_->detail_img->getBmpData() : nullptr) {
    imgController img;
    img.addBitmapForMc(img.draw(*data, data->width(), data->height()), *holder_);
  }
}

void monster_detail::prevPage() {
  // Stored before the page change, so the list finds them when it opens.
  TempStore::setParamsForNextPage(args_);
  game_.inUnderMenu();
  game_.autoPageChange(Pages::monster_list, Transition::right);
}

void monster_detail::closeContents() {
  // Both parts are null when no entry was shown, hence the checks.
  if (holder_) holder_->removeFromParent();
  holder_.reset();
  if (comment_) comment_->removeFromParent();
  comment_.reset();
}

}  // namespace qwd
