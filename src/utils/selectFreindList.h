#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/candidateStrip.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/friendRowLayout.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;
class GameShell;

// The friend chooser: a row of friends' leader thumbnails
// that slides up from the bottom of the page clip, five friends a page with
// arrows between pages; a "選択" button under each friend asks the caller's
// question, and "yes" closes the chooser and hands that friend to the
// callback; a press on a thumbnail shows the friend's detail card. In multi
// mode the "選択" buttons toggle their friends (matched by username) and a
// panel's select button asks the question for the friends chosen, its close
// button closes the chooser without a choice. The callback runs once, after
// the chooser has closed, on the turn of the answer; nothing of the chooser
// runs after `close`, destruction or the end of the page's scope it was
// given.
class selectFreindList {
 public:
  using Callback = std::function<void(const PartyObject&)>;
  using MultiCallback = std::function<void(const std::vector<PartyObject>&)>;
  static constexpr double kWindowY = 530;
  static constexpr double kSlideSeconds = 1;
  static constexpr const char* kChoose = "選択";
  static constexpr const char* kCloseCard = "× 閉じる";
  static constexpr const char* kChosen = "選択完了";
  static constexpr const char* kNobody = "誰も選択されていません";
  static constexpr double kPanelY = 350;

  // What the chooser binds ends with `scope`, the scope of the page it serves.
  selectFreindList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                   dataController* facade, GameShell* game,
                   const platform::Library& library = platform::Library::instance());
  ~selectFreindList();
  selectFreindList(const selectFreindList&) = delete;
  selectFreindList& operator=(const selectFreindList&) = delete;

  // Builds the row of `friends` (in the order given) and slides it in; in
  // single mode (`single`) "yes" passes the friend chosen to `callback`.
  // `params` is kept and never passed on. Throws platform::Error for the
  // multi mode, whose callback takes the list.
  void setFriends(std::vector<PartyObject> friends, bool single, Callback callback, std::string question,
                  platform::Value params = {});
  // The same; "yes" passes the friends chosen (in the order they were
  // chosen) to `callback`, in single mode the one friend chosen last.
  void setFriends(std::vector<PartyObject> friends, bool single, MultiCallback callback, std::string question,
                  platform::Value params = {});
  // The form of the siege's friend requests, for the next setFriends: every
  // picture carries its party's siege-skill icon, the row stands as
  // friendRowLayout::Form::Siege places it, and the detail card names the
  // siege skill instead of the battle skill.
  void setSiegeForm() { siege_ = true; }
  // Slides the row to `page` (clamped to the pages there are) in 1 s.
  void movBar(int page);
  // Removes everything the chooser added to the page clip.
  void close();

  int page() const { return page_; }
  bool isOpen() const { return window_ != nullptr; }
  // The friend chosen last (before the answer), or null.
  const PartyObject* selection() const { return chosen_.empty() ? nullptr : &friends_[chosen_.front()]; }
  // Every friend chosen, in the order chosen (one at most in single mode).
  std::vector<PartyObject> chosen() const;
  bool single() const { return single_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& panel() const { return panel_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& detailCard() const { return card_; }

  static std::vector<SymbolUse> symbolUses();

 private:
  void open(std::vector<PartyObject> friends, bool single, MultiCallback callback, std::string question,
            platform::Value params);
  void choose(size_t i);
  void toggle(size_t i);
  void ask();
  void answerYes();
  void showChoice(size_t i);
  void addPanel();
  void showDetail(size_t i);
  void closeDetail();
  void setArrows();
  std::shared_ptr<platform::DisplayObjectContainer> button(const std::string& title) const;
  // A holder taking presses over `size` px, with the leader composed into it by `composer`.
  std::shared_ptr<platform::DisplayObjectContainer> thumbnail(const PartyObject& party, double size,
                                                              cardImgController& composer);

  std::shared_ptr<platform::DisplayObjectContainer> page_clip;
  GameShell* game_;
  const platform::Library& library_;
  std::vector<PartyObject> friends_;
  friendRowLayout layout_{0};
  bool single_ = true;
  MultiCallback callback_;
  std::string question_;
  platform::Value params_;
  std::vector<size_t> chosen_;
  int page_ = 0;
  std::shared_ptr<platform::DisplayObjectContainer> window_, row_, card_, cardCover_, panel_;
  std::unique_ptr<candidateStrip::Arrows> arrows_;
  bool siege_ = false;
  std::unique_ptr<commentUtil> dialog_;
  std::unique_ptr<cardImgController> rowPictures_, cardPictures_;
  soundUtil sound_;
  // A child of the page's scope, begun by each opening; the detail card's is its child.
  platform::CallbackScope scope_;
  platform::CallbackScope cardScope_{scope_};
};

}  // namespace qwd
