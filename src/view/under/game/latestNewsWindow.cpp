/*
 * Builds the news window from library symbols and fills it from a feed reader that answers through
 * events. The constructor does the whole set-up; the reader's completion or error event later
 * takes the spinner away and appends lines through one shared routine. The close button and the
 * destructor share one tear-down, which leaves the pointers null, so a closed window stays closed
 * and a new object is needed to show it again.
 */
#include "view/under/game/latestNewsWindow.h"

#include "cevent/CustomEvent.h"
#include "cevent/XMLEvent.h"
#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/device/UrlPolicy.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "utils/RssDataCompiler.h"
#include "utils/loadingController.h"

namespace qwd {

namespace {
constexpr std::string_view kOutOver[] = {"out", "over"};
constexpr ChildUse kWindow[] = {{"title", ChildKind::Text}, {"closeBtn", ChildKind::Clip, kOutOver}};
constexpr SymbolUse kUses[] = {{"articleMc", kWindow}, {"blockLayer"}};
constexpr uint32_t kTextColour = 0x331100;
constexpr double kTextSize = 24;
}  // namespace

std::span<const SymbolUse> latestNewsWindow::symbolUses() { return kUses; }

latestNewsWindow::latestNewsWindow(std::shared_ptr<platform::DisplayObjectContainer> layer, std::string address)
    : layer_(std::move(layer)) {
  const auto& library = platform::Library::instance();
  // The blocking layer goes in before the window, so it lies beneath it and over what the layer
  // already held.
  block_ = library.create("blockLayer");
  layer_->addChild(block_);
  window_ = library.createAs<platform::DisplayObjectContainer>("articleMc");
  window_->setPosition(X, Y);
  layer_->addChild(window_);
  window_->childAs<platform::TextField>("title")->setText(TITLE);
  auto closeBtn = window_->child("closeBtn");
  closeBtn->setButtonMode(true);
  listeners_.push_back(closeBtn->addEventListener(platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { close(); }));
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    // No news address in the settings: the window shows no list.
    platform::logLine("latestNewsWindow: the latest-news address is no web address");
    return;
  }
  spinner_ = std::make_unique<loadingController>();
  spinner_->loadingControllerMini(window_, 30, 25);
  compiler_ = std::make_unique<RssDataCompiler>(std::move(address));
  listeners_.push_back(compiler_->addEventListener(XMLEvent::LOAD_COMPLETE, [this](platform::Event&) {
    stopSpinner();
    showFeed(compiler_->feed());
  }));
  listeners_.push_back(compiler_->addEventListener(XMLEvent::LOAD_ERROR, [this](platform::Event& e) {
    stopSpinner();
    // The empty link makes the caption a line that takes no tap. A missing title still adds one
    // blank line.
    addLine(e.as<CustomEvent>().data["title"].textOr(""), "");
  }));
}

latestNewsWindow::~latestNewsWindow() { close(); }

void latestNewsWindow::close() {
  // The subscriptions go first, so no reader event can reach this object while its parts are being
  // released. A second call finds null pointers and empty lists.
  listeners_.clear();
  compiler_.reset();
  stopSpinner();
  lines_.clear();
  if (window_) window_->removeFromParent();
  if (block_) block_->removeFromParent();
  window_.reset();
  block_.reset();
}

void latestNewsWindow::stopSpinner() {
  if (spinner_) spinner_->deleteLoadingStage();
  spinner_.reset();
}

void latestNewsWindow::showFeed(const RssFeed& feed) {
  // The cast drops the fraction: 725 / 56 is about 12.9, so 12 entries are listed and the rest are
  // left out.
  const size_t room = static_cast<size_t>(LIST_HEIGHT / LINE_HEIGHT);
  for (const auto& item : feed.node) {
    if (lines_.size() >= room) break;
    addLine(item.title, item.link);
  }
}

void latestNewsWindow::addLine(const std::string& text, const std::string& link) {
  if (!window_) return;
  auto line = std::make_shared<platform::Sprite>();
  // The list constants are in layout coordinates but the line is a child of the window, so the
  // window's own position is subtracted. The third line (two present) stands at x 40 - 10 = 30 and
  // y 125 - 30 + 2 * 56 = 207.
  line->setPosition(LIST_X - X, LIST_Y - Y + static_cast<double>(lines_.size()) * LINE_HEIGHT);
  auto field = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.size = kTextSize;
  format.color = kTextColour;
  field->setDefaultTextFormat(format);
  field->setWidth(LIST_WIDTH);
  field->setHeight(LINE_HEIGHT);
  field->setText(text);
  field->setMouseEnabled(false);
  line->addChild(field);
  if (!link.empty()) {
    // The line's own (invisible) area takes the tap.
    line->graphics().beginFill(0xFFFFFF, 0);
    line->graphics().drawRect(0, 0, LIST_WIDTH, LINE_HEIGHT);
    line->graphics().endFill();
    line->setButtonMode(true);
    // The link is copied into the handler, which therefore does not depend on the feed item it
    // came from.
    listeners_.push_back(line->addEventListener(platform::PointerEvent::CLICK, [link](platform::Event&) {
      if (!platform::Devices::urls().open(link, platform::UrlPolicy::web()))
        platform::logLine("latestNewsWindow: the news page cannot be opened: " + platform::printableText(link));
    }));
  }
  window_->addChild(line);
  lines_.push_back(line);
}

std::vector<std::string> latestNewsWindow::lines() const {
  std::vector<std::string> out;
  // Relies on addLine making the text field the first child of each line.
  for (const auto& line : lines_)
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(line->getChildAt(0))) out.push_back(field->text());
  return out;
}

}  // namespace qwd
