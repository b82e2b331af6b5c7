#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/core/Value.h"
#include "platform/device/WebView.h"
#include "platform/display/MovieClip.h"
#include "view/under/etc/etcMenuPage.h"

namespace qwd {

class loadingController;

// Page ("etc", 9), the device-change code, on the clip `changeCodeOutput`.
// Opening shows the code-issue notes in an inline web view of 640 x 500 at
// y 230 (no close bar), with a small spinner at (320, 480) until the notes
// have loaded; a notes page that cannot be shown stops the spinner and says
// so. Where pages open apart from the layout (the desktop's browser), or the
// notes have no address, the button `notesBtn` shows instead and opens them
// as the other web pages of the tab open, or says that they are not set. `btn0` asks for a code ("users/getKishuhenCode"): the notes close and
// one code box `changeCodeOutOrder` shows "M" and the code, centred, its
// centre 70 px below the layout's; a further issue replaces the box. A
// failure shows the plain connection-error dialog and leaves the page as it
// was. The code is shown only in the box: never logged, cached or stored,
// and the box is left out of every shared capture of the stage. Back (to
// the settings menu) and closing remove the notes and the box.
class change_code_output final : public etcMenuPage {
 public:
  static constexpr double NOTES_Y = 230, NOTES_WIDTH = 640, NOTES_HEIGHT = 500;
  static constexpr double SPINNER_X = 320, SPINNER_Y = 480;
  static constexpr double BOX_CENTRE_Y = 480 + 70;
  static constexpr const char* NOTES_FAILED = "注意事項を表示できませんでした。";
  static constexpr const char* NOTES_LABEL = "注意事項";

  change_code_output(Clip clip, dataController* facade, PageShell& game);
  ~change_code_output() override;

  void openContents() override;
  void closeContents() override;

  // What the code box shows for the reply (EtcCodes::deviceChangeCode).
  static std::string codeText(const platform::Value& reply);

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  const std::shared_ptr<platform::MovieClip>& codeBox() const { return box_; }
  bool notesShown() const { return notes_ != nullptr; }
  bool notesLoading() const;

 private:
  void showNotes();
  void closeNotes();
  void notesFailed();
  void issue();
  void showCode(const platform::Value& reply);
  void removeBox();

  std::unique_ptr<loadingController> spinner_;
  std::unique_ptr<platform::WebView> notes_;
  std::shared_ptr<platform::DisplayObject> notesNotice_;
  std::shared_ptr<platform::MovieClip> box_;
  // Ends the notes' callbacks when they close.
  platform::CallbackScope notesScope_{scope_};
};

}  // namespace qwd
