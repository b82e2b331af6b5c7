#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "models/NoticeDialog.h"
#include "platform/display/Event.h"
#include "utils/DialogOptions.h"
#include "utils/stringCounter.h"

namespace platform {
class TextField;
}

namespace qwd {

class GameShell;
class soundUtil;

// The dialog of the whole client. Each owner makes its own with the clip it
// draws on; one commentUtil shows at most one dialog at a time. Texts are
// the HTML subset of text fields (a broken tag shows as text); text from
// other players or the server must be escaped by the caller
// (platform::HtmlText::escape) before it is put into a dialog text.
//
// A dialog lives on its drawing clip, not in this object: a dialog still open
// when its commentUtil is dropped stays and answers its tap (the retry
// dialogs of the busy indicator stand one above the other that way). Its
// callbacks end with the dialog; the reveal timer stops when it closes.
//
// Options (DialogOptions):
//   size     box size; when absent chosen from the text's weight and stored
//   cover    full-stage cover under the box (on unless false); tcover: the
//            transparent one
//   width, height  offset of the box from the centre of the layout; a box
//            that would stand past the band the menu bars leave free (below
//            120, above 850) is moved back into it
//   talk     the text is revealed one character every 50 ms, left-aligned
//   input    with buttons: the input box (heading, editable field, OK, No)
//   btn_num  with buttons and 3: the three-button menu (funcMenu, func)
//   change / nchange  OK / No ask the shell for page (switcher, num) with
//            the transition outSide
//   action   on OK (or the tap of a dialog without buttons), after closing
//   no_action  on No, before closing
//   actionParams  arguments of action and no_action (the input box puts
//            the typed text in place of the first)
//   img, item_name, itemList, img_num  the picture block above the box
// Over a cover, the shell's parts drawn above the dialog's clip step back
// while it is open (GameShell::holdUnderDialog).
class commentUtil final : public NoticeDialog {
 public:
  // The box sizes chosen by weight.
  static constexpr const char* LITTLE = "little";
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* BIG2 = "big2";
  static constexpr const char* BIG = "big";
  static constexpr int64_t REVEAL_PERIOD_MS = 50;

  // `target` is the clip the dialogs are drawn on; `game` (may be null in
  // tools without a shell) serves the page changes of `change`/`nchange`.
  // Symbols come from platform::Library::instance().
  commentUtil(std::shared_ptr<platform::DisplayObjectContainer> target, GameShell* game);
  ~commentUtil() override;
  commentUtil(const commentUtil&) = delete;
  commentUtil& operator=(const commentUtil&) = delete;

  // Opens a dialog, closing the open one of this commentUtil first. Throws
  // platform::Error (after closing the old one, showing nothing) when a box
  // symbol is missing from the library or the three-button menu lacks its
  // three captions or functions.
  void commentWindow(const std::string& text, bool withButtons,
                     const std::shared_ptr<DialogOptions>& options) override;
  // A dialog without buttons, of the normal size, `height` px down, over a
  // cover (a transparent one when `transparentCover`), whose tap runs `tap`.
  // The caller guards `tap` with its own scope.
  void tapWindow(const std::string& text, double height, bool transparentCover, std::function<void()> tap);
  // Closes the open dialog: box, button handlers, picture block, tap layer,
  // covers and the running reveal. Does nothing when none is open. The event
  // argument lets it serve as a tap handler.
  void closeCommentWindow(platform::Event* event = nullptr);

  bool isOpen() const;
  // The box of the open dialog, or null.
  std::shared_ptr<platform::DisplayObjectContainer> box() const;

  // The size chosen for a weight.
  static std::string sizeForWeight(int32_t weight);
  // The box symbol for a mode and a size.
  static std::string boxSymbol(bool withButtons, const DialogOptions& options, const std::string& size);

  struct Dialog;

 private:
  void build(const std::shared_ptr<Dialog>& d, const std::shared_ptr<platform::DisplayObjectContainer>& box,
             const std::shared_ptr<platform::TextField>& title, const std::string& text);

  std::shared_ptr<platform::DisplayObjectContainer> target_;
  GameShell* game_;
  std::shared_ptr<soundUtil> sound_;
  stringCounter counter_;
  std::weak_ptr<Dialog> open_;
};

}  // namespace qwd
