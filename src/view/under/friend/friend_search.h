#pragma once

#include <memory>
#include <optional>
#include <span>

#include "models/app/PartyObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class commentUtil;
class scrollBar;

// Page ("friend", 3), the friend search, on the clip `friendSearch`: the
// player's own number and a search window in which he types another
// player's number, sees that player and asks him for friendship at once.
// The request goes through the same request rules as every other road to
// one (a refused one shows why).
class friend_search final : public PageController {
 public:
  static constexpr const char* TITLE = "検索";
  static constexpr const char* SUB = "あなたのIDはこちら";
  static constexpr const char* EX = "ゲームのIDで友人を探すことができます!<br>9ケタの数字を入力してで検索してください";
  static constexpr const char* SEARCH = "IDで検索する";
  static constexpr const char* HINT = "ID検索 (例:012345678)";
  static constexpr const char* FIND = "検索する";
  static constexpr const char* CLOSE = "戻る";
  static constexpr const char* EMPTY = "検索キーワードが入力されていません";
  static constexpr const char* NOT_FOUND = "検索しましたが見つかりませんでした";
  static constexpr const char* SENT = "OK";
  static constexpr const char* REQUEST_SUBJECT = "友人申し込み";
  static constexpr const char* REQUEST_BODY = "承認をお願いします。";
  static constexpr int NUMBER_MAX = 9;
  static constexpr double RESULT_TOP = 210;

  friend_search(Clip clip, dataController* facade, PageShell& game);
  ~friend_search() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& result() const { return row_; }

 private:
  void openWindow();
  void closeWindow();
  void search();
  void showResult(const PartyObject& player);
  void removeResult();
  void sendRequest();
  void notice(const std::string& text);

  std::unique_ptr<commentUtil> comment_;
  platform::CallbackScope windowScope_{scope_};
  platform::CallbackScope rowScope_{scope_};
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::shared_ptr<platform::DisplayObjectContainer> row_;
  std::unique_ptr<cardImgController> thumb_;
  std::unique_ptr<scrollBar> scroll_;
  std::optional<PartyObject> found_;
};

}  // namespace qwd
