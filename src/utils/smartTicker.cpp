/*
 * Shows a caption while the feed loads, then replaces it with a scrolling line or an error
 * caption. The constructor starts the work, and the compiler's two events lead either to onLoaded
 * or to the failure handler. At most one caption clip is held at a time, in caption_.
 */
#include "utils/smartTicker.h"

#include "cevent/XMLEvent.h"
#include "cevent/CustomEvent.h"
#include "platform/display/TextField.h"

namespace qwd {

namespace {

constexpr std::string_view kCaption = "RSSDebuger";
constexpr ChildUse kCaptionChildren[] = {{"comment", ChildKind::Text}};

}  // namespace

std::vector<SymbolUse> smartTicker::symbolUses() {
  auto uses = RssTicker::symbolUses();
  uses.push_back({kCaption, kCaptionChildren});
  return uses;
}

smartTicker::smartTicker(std::string address, const platform::Library& library) : library_(library) {
  showCaption(kLoading);
  compiler_ = std::make_unique<RssDataCompiler>(std::move(address));
  loaded_ = compiler_->addEventListener(XMLEvent::LOAD_COMPLETE, [this](platform::Event&) { onLoaded(); });
  failed_ = compiler_->addEventListener(XMLEvent::LOAD_ERROR, [this](platform::Event& e) {
    // The old caption must go before showCaption overwrites caption_, or its clip would stay on
    // display with nothing here pointing to it.
    removeCaption();
    showCaption(e.as<CustomEvent>().data["title"].textOr(""));
  });
}

smartTicker::~smartTicker() {
  // The tap handler dereferences ticker_, so it ends first; plain member destruction runs in
  // reverse order and would drop ticker_ before tap_.
  tap_.reset();
  ticker_.reset();
}

void smartTicker::onLoaded() {
  removeCaption();
  // Returning here also leaves the tap unregistered, so the click handler below can use ticker_
  // without a null check.
  if (compiler_->feed().node.empty()) return;
  ticker_ = std::make_unique<RssTicker>(*this, kWidth, kHeight, kTextColour, std::vector<RssFeed>{compiler_->feed()},
                                        std::nullopt, library_);
  ticker_->textAutoMove();
  // The line lets input through, so this clip's own (invisible) area takes the taps.
  graphics().beginFill(0x000000, 0);
  graphics().drawRect(0, 0, kWidth, kHeight);
  graphics().endFill();
  tap_ = addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { ticker_->textMouseClick(); });
}

void smartTicker::showCaption(const std::string& text) {
  caption_ = library_.createAs<platform::DisplayObjectContainer>(kCaption);
  caption_->childAs<platform::TextField>("comment")->setText(text);
  addChild(caption_);
}

void smartTicker::removeCaption() {
  if (caption_) removeChild(*caption_);
  caption_.reset();
}

std::string smartTicker::caption() const {
  return caption_ ? caption_->childAs<platform::TextField>("comment")->text() : std::string();
}

}  // namespace qwd
