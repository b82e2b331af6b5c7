#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "view/setup/ItemEffect.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;

// The contract of every page controller. The shell constructs one anew on
// every visit of its page with (the page clip, the facade, the shell); the
// facade is null for the first-load page, which opens before the master data
// has loaded. The shell is `Game`, reached through the narrow interfaces of
// PageShell, so that a page runs on a stage with a fake shell.
//
// - `openContents`, when `hasOpenContents`, runs right after construction,
//   before the transition into the page starts.
// - `dataLoading`, when `hasDataLoading`, runs once the transition into the
//   page has ended and page changes are allowed again.
// - `closeContents` always runs when the transition to the next page ends,
//   while the page clip is still in the old layer; a controller removes there
//   every child and overlay it added, since its clip is shown again on the
//   next visit.
// - Everything a controller binds (listeners, frame scripts, timers, tweens,
//   promise continuations) goes through its `scope_`: `scope_.on(target,
//   type, fn)` for a listener (the one way to bind one), `scope_.own` for
//   another handle, `scope_.setTimeout`/`setInterval`/`tween`,
//   `scope_.guard` for a continuation. The shell ends the scope
//   (`endVisit`) right before `closeContents`, so nothing bound on one visit
//   outlives it, even when `closeContents` forgets it.
// - What lives shorter than the visit (a panel, a window, the rows of one
//   list page) binds through a child scope of `scope_` (a member
//   `platform::CallbackScope panel_{scope_};`), begun when it opens and
//   ended when it closes; it ends with the visit at the latest. No
//   controller keeps a `Subscription` member or a scope of its own making.
// - A helper that binds on behalf of a page (the event player, the map's
//   navigator, a paged list, the task window, a battle's SP panel, exits and
//   reward road, the friend chooser) takes the page's scope. What it binds
//   for less than the whole visit (its own life, one panel, one movie) goes
//   through a child scope of the page's scope, begun and ended as that part
//   comes and goes; so it ends with the visit at the latest. A helper keeps
//   no `Subscription` member and no root scope either.
// A controller lives from the page change that opens its page to the one
// that leaves it.
class PageController {
 public:
  using Clip = std::shared_ptr<platform::MovieClip>;

  PageController(Clip clip, dataController* facade, PageShell& game)
      : clip_(std::move(clip)), facade_(facade), game_(game) {}
  virtual ~PageController() = default;
  PageController(const PageController&) = delete;
  PageController& operator=(const PageController&) = delete;

  virtual bool hasOpenContents() const { return false; }
  virtual void openContents() {}
  virtual bool hasDataLoading() const { return false; }
  virtual void dataLoading() {}
  virtual void closeContents() = 0;

  // The symbols the page reads beyond its own clip's name, with the children
  // it reads (its clip's own entry included); a page class that reads
  // children hides this with a table of its own.
  static std::span<const SymbolUse> symbolUses() { return {}; }

  // Where a page that accepts items from the item box is: "dungeons",
  // "battle", "siege", "city-battle" or "detail_item"; empty for the others.
  virtual std::string_view field() const { return {}; }

  // The item-use protocol: runs this page's effect method `call.method`
  // through the page's own fixed table of methods; false (nothing done)
  // when the page has no such method.
  virtual bool itemEffect(const ItemEffectCall&) { return false; }
  // The message with which the page turns the effect method down now, asked
  // before the item is spent; empty when the page takes it.
  virtual std::string itemRefusal(std::string_view /*method*/) const { return {}; }
  // Whether the page can take an item now; the item box refuses one (before
  // spending it) while the page says no, e.g. while it is still setting up.
  virtual bool takesItemsNow() const { return true; }

  // A battle page's front card's job (`style`), which the item box checks
  // against an item's jobs; empty on other pages.
  virtual std::string findJobTopBattler() const { return {}; }

  // The card detail page's shown card (`cardOwnedID`), which the item box
  // checks against an item's limits; empty on other pages.
  virtual std::string getCardOwnedID() const { return {}; }

  const Clip& clip() const { return clip_; }

  // Ends the scope of this visit. Not virtual: no page can skip it.
  void endVisit() { scope_.end(); }
  bool visitEnded() const { return scope_.ended(); }

 protected:
  platform::CallbackScope scope_;
  Clip clip_;
  dataController* facade_;
  PageShell& game_;
};

// Which of the optional steps a page has.
enum class PageSteps { None, Open, Data, OpenAndData };

// The controller of a page that shows nothing of its own: it answers the
// steps its page declares and does nothing in them.
template <PageSteps Steps>
class PlaceholderPage : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return Steps == PageSteps::Open || Steps == PageSteps::OpenAndData; }
  bool hasDataLoading() const override { return Steps == PageSteps::Data || Steps == PageSteps::OpenAndData; }
  void closeContents() override {}
};

}  // namespace qwd
