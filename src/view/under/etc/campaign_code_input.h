#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "view/under/etc/etcMenuPage.h"

namespace qwd {

class commentUtil;

// Page ("etc", 11), the campaign code, on the clip `campaignCodeInput`: the
// player types a code into `cid` and redeems it with `btn0`
// ("users/useCoupon"). The code is trimmed first; an empty one sends
// nothing. Redeemed: a covered dialog says the rewards are in, and its tap
// returns to the previous page. "INVALID" and "USED" show their notices and
// the page stays, the typed code included; any other failure shows the plain
// connection-error dialog. Back to the settings menu.
class campaign_code_input final : public etcMenuPage {
 public:
  static constexpr const char* REDEEMED = "キャンペーンコードの特典の内容を、あなたの部隊に反映しました!";
  campaign_code_input(Clip clip, dataController* facade, PageShell& game);
  ~campaign_code_input() override;

  void openContents() override;
  void closeContents() override;

  // The code to send for the typed text (EtcCodes::campaignCode).
  static std::optional<std::string> codeOf(std::string_view typed);
  // The notice of a refused redemption ("INVALID" or "USED"); none for any
  // other failure.
  static std::optional<std::string> noticeFor(const platform::Error& e);

  static std::span<const SymbolUse> symbolUses();

 private:
  void redeem();

  std::unique_ptr<commentUtil> comment_;
};

}  // namespace qwd
