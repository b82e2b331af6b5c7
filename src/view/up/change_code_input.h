#pragma once

#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "view/setup/PageController.h"
#include "view/up/TransferEntry.h"

namespace qwd {

class commentUtil;

// Page ("up", 6), device transfer, on the clip `changeCodeInput`. `btn0`
// checks the user number `id` and the device-change code `cid`
// (TransferEntry), looks the account up and shows it on the panel
// `changeCodeInputOrder`; its go-on button shows the confirmation
// `changeCodeInputOrderConfirm`, whose move button asks the server to move
// the account here. A moved account's id is checked and stored under
// "username" (the password stays), then the device signs in and opens the
// logo page ("up", 4). When the id cannot be written the storage notice
// shows, the account stored before stays, and its tap writes the id again. `prevBtn` goes back to the registration page with
// "right". The code is never logged or stored; both inputs are emptied
// whenever the panels close.
class change_code_input final : public PageController {
 public:
  static constexpr const char* BACK_TEXT = "戻る";
  static constexpr const char* MALFORMED =
      "あなたのIDまたは機種変コードが正しくありません。もう一度見直してください。";
  static constexpr const char* REFUSED =
      "あなたのIDまたは機種変コードが正しくないか、有効期限が切れています。もう一度見直してください。";

  change_code_input(Clip clip, dataController* facade, PageShell& game);
  ~change_code_input() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // Closes the dialog and the panels; the listeners end with the visit.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // A plain account id as the server gives it: 1 to 64 letters, digits,
  // "-" or "_".
  static bool plainAccountId(const std::string& id);

 private:
  void transfer();
  void showAccount(const std::string& nickName, double level);
  void showConfirm();
  void move();
  void keepMoved(const std::string& moved);
  void signIn();
  void closePanels();
  void say(const char* text);
  std::shared_ptr<platform::MovieClip> addPanel(const char* symbol);

  std::unique_ptr<commentUtil> comment_;
  std::optional<TransferEntry> entry_;
  std::shared_ptr<platform::MovieClip> order_;
  std::shared_ptr<platform::MovieClip> confirm_;
  platform::CallbackScope panelScope_{scope_};
};

}  // namespace qwd
