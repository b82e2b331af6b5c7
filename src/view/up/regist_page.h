#pragma once

#include <memory>
#include <string>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class webViewer;

// Page ("up", 2), nickname registration, on the clip `registPage`. `btn0`
// registers the name typed in `id` (3 or more 16-bit units, sent as typed;
// shorter names are refused on the device) and then opens the brightness
// advice ("up", 3); a refusal "INVALID" or "USED" shows its notice, any
// other failure the plain connection-error dialog, and the page stays.
// `btn1` shows the terms of use in a web view (a setting names the address;
// without one, as offline, a dialog without buttons says TERMS_NOT_SET);
// `btn2` opens the transfer page ("up", 6) with "left".
class regist_page final : public PageController {
 public:
  static constexpr const char* TITLE = "新規登録";
  static constexpr const char* EX0 = "ゲームで表示する名前<br>(3文字以上10文字以内)を<br>以下に入力してください。";
  static constexpr const char* BTN_TEXT0 = "データ引き継ぎはこちら(※機種変更)";
  static constexpr const char* BTN_TEXT1 = "利用規約";
  static constexpr const char* EX1 = "登録前に必ず利用規約をご確認の上、<br>同意して以下の「登録」ボタンを押してください。";
  static constexpr const char* MT0 = "登録";
  static constexpr const char* TOO_SHORT = "名前が短すぎます。必ず名前は3文字以上にしてください。";
  static constexpr const char* INVALID_CODE = "このコードは使用できません。";
  static constexpr const char* USED_CODE = "このキャンペーンコードは既に使用されています。このコードは使用できません。";
  static constexpr const char* TERMS_NOT_SET = "利用規約のページは設定されていません。";

  // The address of the terms of use (a setting, copied at start-up).
  static inline std::string urlToTermsOfUse;

  regist_page(Clip clip, dataController* facade, PageShell& game);
  ~regist_page() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // Closes the page's dialog and the terms view; the listeners end with the visit.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // The name is long enough to be sent (3 or more 16-bit units).
  static bool longEnough(const std::string& name);

 private:
  void registerName();
  // The server may greet a new nickname with a mail: the unread mail is
  // counted again for the badges (a failed count keeps the old one), then
  // the brightness advice opens.
  void countMailAndGoOn();
  void showTerms();

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<webViewer> terms_;
};

}  // namespace qwd
