/*
 * Builds a popup of sort choices from a library window and a named set of titles. The second
 * addSortWindow turns the keys of a sortMemory into handlers and passes them to the first, which
 * checks, fills and wires the window before adding it to the clip. handled_, listeners_ and
 * window_ describe the one open popup, and deleteBtn empties all three, whether it is called by a
 * handler, the close button, the next opening or the destructor.
 */
#include "utils/sortList.h"

#include <utility>

#include "platform/core/Error.h"
#include "platform/display/TextField.h"

namespace qwd {

namespace {

constexpr double kLayoutWidth = 640, kLayoutHeight = 960;

// The title sets, one text per button position.
const std::vector<std::pair<std::string, std::vector<std::string>>>& titleSets() {
  // Built once and kept for the whole run, so the references that titles() returns stay valid.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> sets = {
      {"normal", {"レア度高い順", "レア度低い順", "レベルの高い順", "レベルの低い順", "属性順", "職業順", "お気に入り順"}},
      {"mail", {"新着順", "友人メール順", "運営通知順", "承認メール順"}},
      {"monster", {"属性順", "種族順", "遭遇順", "出現エリア"}},
      {"ranking", {"スコアランキング", "MaxComboランキング"}},
      {"trade", {"回復", "攻撃", "防御", "能力", "その他"}},
  };
  return sets;
}

std::string nameOf(const char* stem, int i) { return stem + std::to_string(i); }

constexpr std::string_view kButtonLabels[] = {"out", "over", "select"};
constexpr ChildUse kItemChildren[] = {
    {"btn0", ChildKind::Clip, kButtonLabels}, {"btn1", ChildKind::Clip, kButtonLabels},
    {"btn2", ChildKind::Clip, kButtonLabels}, {"btn3", ChildKind::Clip, kButtonLabels},
    {"btn4", ChildKind::Clip, kButtonLabels}, {"btn5", ChildKind::Clip, kButtonLabels},
    {"btn6", ChildKind::Clip, kButtonLabels}, {"title0", ChildKind::Text},
    {"title1", ChildKind::Text}, {"title2", ChildKind::Text}, {"title3", ChildKind::Text},
    {"title4", ChildKind::Text}, {"title5", ChildKind::Text}, {"title6", ChildKind::Text},
    {"clbtn", ChildKind::Any}};
// The mail and bestiary windows hold four choices.
constexpr ChildUse kFourChildren[] = {
    {"btn0", ChildKind::Clip, kButtonLabels}, {"btn1", ChildKind::Clip, kButtonLabels},
    {"btn2", ChildKind::Clip, kButtonLabels}, {"btn3", ChildKind::Clip, kButtonLabels},
    {"title0", ChildKind::Text}, {"title1", ChildKind::Text}, {"title2", ChildKind::Text},
    {"title3", ChildKind::Text}, {"clbtn", ChildKind::Any}};

}  // namespace

sortList::sortList(std::shared_ptr<platform::DisplayObjectContainer> clip, const platform::Library& library)
    : clip_(std::move(clip)), library_(library) {}

sortList::~sortList() { deleteBtn(); }

const std::vector<std::string>& sortList::titles(const std::string& titleSet) {
  for (const auto& [name, list] : titleSets())
    if (name == titleSet) return list;
  throw platform::Error("sortList: no title set \"" + titleSet + "\"");
}

void sortList::addSortWindow(const std::string& symbol, std::vector<Handler> handlers, int marked,
                             const std::string& titleSet) {
  // The old popup closes before any check, so it is gone even when this call throws.
  deleteBtn();
  const auto& names = titles(titleSet);
  auto window = library_.createAs<platform::MovieClip>(symbol);
  // The set "ranking" has two titles, so three handlers throw here, before names[i] could be read
  // past its end.
  if (handlers.size() > names.size() || handlers.size() > static_cast<size_t>(kMaxButtons))
    throw platform::Error("sortList: " + std::to_string(handlers.size()) + " choices for the title set \"" +
                          titleSet + "\"");
  // Five handlers with the set "trade" pass the check above, but a window with only btn0 to btn3
  // throws here for btn4.
  for (size_t i = 0; i < handlers.size(); ++i)
    if (!window->findChild(nameOf("btn", static_cast<int>(i))))
      throw platform::Error("sortList: the window " + symbol + " has no " + nameOf("btn", static_cast<int>(i)));
  // Centres the window: one 500 wide gets x = (640 - 500) / 2 = 70.
  window->setPosition((kLayoutWidth - window->width()) / 2, (kLayoutHeight - window->height()) / 2);
  // Hides every button the window has; the loop below shows again only those with a handler.
  for (int i = 0; i < kMaxButtons; ++i)
    if (auto b = window->findChild(nameOf("btn", i))) b->setVisible(false);

  for (size_t i = 0; i < handlers.size(); ++i) {
    const int n = static_cast<int>(i);
    auto button = window->childAs<platform::MovieClip>(nameOf("btn", n));
    auto title = window->childAs<platform::TextField>(nameOf("title", n));
    button->setVisible(true);
    // Keeps the text field from taking mouse input meant for the button.
    title->setMouseEnabled(false);
    title->setText(names[i]);
    // The marked button gets no listeners and is not put in handled_, so its handler is dropped
    // unused.
    if (n == marked) {
      button->gotoAndStop("select");
      continue;
    }
    button->gotoAndStop("out");
    handled_.push_back(button);
    listeners_.push_back(button->addEventListener(platform::PointerEvent::CLICK, std::move(handlers[i])));
    listeners_.push_back(button->addEventListener(platform::PointerEvent::ROLL_OVER,
                                                  [this](platform::Event& e) { hover_.MouseOver(e); }));
    listeners_.push_back(button->addEventListener(platform::PointerEvent::ROLL_OUT,
                                                  [this](platform::Event& e) { hover_.MouseOut(e); }));
  }
  listeners_.push_back(window->child("clbtn")->addEventListener(
      platform::PointerEvent::MOUSE_DOWN, [this](platform::Event& e) { deleteSortPage(&e); }));
  clip_->addChild(window);
  window_ = window;
}

// Each handler holds its own copies of the memory, key and callback, so it does not depend on the
// caller's references after this returns. The choice is saved before chosen runs, so chosen can
// already load it. A current that is not a key marks the fallback's button, through indexOf.
void sortList::addSortWindow(const std::string& symbol, const sortMemory& memory, const std::string& current,
                             const std::string& titleSet, platform::CallbackScope& scope, Chosen chosen) {
  std::vector<Handler> handlers;
  for (const auto& key : memory.keys())
    handlers.push_back(scope.guard([memory, key, chosen](platform::Event&) {
      memory.save(key);
      chosen(key);
    }));
  addSortWindow(symbol, std::move(handlers), memory.indexOf(current), titleSet);
}

void sortList::deleteSortPage(platform::Event*) {
  sound_.setSound();
  deleteBtn();
}

void sortList::deleteBtn() {
  // The handlers go first: one of them may be running this close.
  auto listeners = std::move(listeners_);
  // A moved-from vector has no promised content, hence the clear. The local vector holds the
  // subscriptions until this function returns, so a click handler that closes the popup keeps its
  // own subscription while the buttons and window are put away.
  listeners_.clear();
  for (const auto& b : handled_) b->gotoAndStop("out");
  handled_.clear();
  if (window_) window_->removeFromParent();
  window_.reset();
}

// These lists have to match the names addSortWindow looks up: "btn" and "title" with an index, and
// "clbtn".
std::vector<SymbolUse> sortList::symbolUses() {
  return {{"itemSortPage", kItemChildren}, {"mailSortPage", kFourChildren}, {"monsterSortPage", kFourChildren}};
}

}  // namespace qwd
