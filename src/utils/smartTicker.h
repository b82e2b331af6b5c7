#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Subscription.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "utils/RssDataCompiler.h"
#include "utils/RssTicker.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The news ticker a page places: a 450 x 80 window that shows " loading... "
// while the feed is fetched, then scrolls the feed's first titles (a tap
// anywhere on it opens the current title's page), or shows the caption of
// the failure. A feed without items shows nothing. It fetches once, from
// construction; removing and destroying it ends the fetch and the scrolling.
class smartTicker : public platform::Sprite {
 public:
  static constexpr double kWidth = 450;
  static constexpr double kHeight = 80;
  static constexpr const char* kLoading = " loading... ";
  // The titles' colour: light on the dark box the page gives the ticker.
  static constexpr uint32_t kTextColour = 0xFFFFFF;

  explicit smartTicker(std::string address, const platform::Library& library = platform::Library::instance());
  ~smartTicker() override;

  // The scrolling ticker, once the feed has items (else null).
  RssTicker* ticker() const { return ticker_.get(); }
  // The caption shown (empty when none).
  std::string caption() const;

  static std::vector<SymbolUse> symbolUses();

 private:
  void showCaption(const std::string& text);
  void removeCaption();
  void onLoaded();

  const platform::Library& library_;
  std::unique_ptr<RssDataCompiler> compiler_;
  platform::Subscription loaded_, failed_, tap_;
  std::shared_ptr<platform::DisplayObjectContainer> caption_;
  std::unique_ptr<RssTicker> ticker_;
};

}  // namespace qwd
