#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 3), the brightness advice, on the clip `lightingPage`: its
// texts are set at construction; a press on `btn0` opens the tutorial
// ("up", 5). Nothing is stored, so the page comes at every sign-in until the
// end of the tutorial has been recorded.
class lighting_page final : public PageController {
 public:
  static constexpr const char* TITLE = "ご利用端末の「明るさ」調整の推奨";
  static constexpr const char* EX0 =
      "左側の人がはっきりと見えるまで、<br>また、右の人がはっきり見えない状態まで<br>端末の「設定」で「明るさ」を調整してください。";
  static constexpr const char* EX1 =
      "※このゲームは世界観を維持するため<br>極力画像などが暗く作られています。<br>画面が暗くなってしまい、背景画像が<br>"
      "判別できない場合、このゲームを十分に<br>お楽しみいただけない恐れがありますので<br>ご利用いただく端末ごとに「明るさ」の<br>"
      "設定を推奨いたしております。";
  static constexpr const char* BUTTON_TEXT = "設定を完了する";

  lighting_page(Clip clip, dataController* facade, PageShell& game);

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // The listeners end with the visit's scope.
  void closeContents() override {}

  static std::span<const SymbolUse> symbolUses();
};

}  // namespace qwd
