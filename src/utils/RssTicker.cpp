/*
 * Builds a flat list of topics from the feeds and runs them one at a time through a masked window.
 * putUp makes the line for the current topic and subscribes to the frame ticks, onFrame moves it,
 * and nextRSS and lastRSS change the index and rebuild the line through takeDown and putUp. The
 * mask is made once and lives as long as the ticker, while the line and its text field are new for
 * each topic.
 */
#include "utils/RssTicker.h"

#include <algorithm>

#include "platform/device/Devices.h"
#include "platform/display/Event.h"

namespace qwd {

namespace {

constexpr std::string_view kBalloon = "ticker_fukidashiMc";
constexpr ChildUse kBalloonChildren[] = {{"fukidashi", ChildKind::Text}};

// Keeps a title on one line. Nothing is put in place of the breaks, so "A\nB" becomes "AB".
std::string withoutLineFeeds(std::string text) {
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

}  // namespace

std::vector<SymbolUse> RssTicker::symbolUses() { return {{kBalloon, kBalloonChildren}}; }

RssTicker::RssTicker(platform::DisplayObjectContainer& target, double width, double height, uint32_t color,
                     const std::vector<RssFeed>& feeds, std::optional<size_t> index,
                     const platform::Library& library)
    : targetMc(target), library_(library), stageWidth(width), stageHeight(height), setColor(color) {
  if (index) {
    // An index past the last feed leaves the list empty, which shows nothing. The single item has
    // no link and no nodeTitle, so hovering over it brings up no balloon.
    if (*index < feeds.size()) {
      RssItem item;
      item.title = feeds[*index].title;
      allTopic.push_back(std::move(item));
    }
  } else {
    for (const auto& feed : feeds) {
      const size_t n = std::min<size_t>(feed.node.size(), kItemsPerFeed);
      for (size_t i = 0; i < n; ++i) {
        RssItem item = feed.node[i];
        item.nodeTitle = feed.title;
        allTopic.push_back(std::move(item));
      }
    }
  }
  topicMax = allTopic.size();
  maskMc = std::make_shared<platform::Shape>();
  maskMc->graphics().beginFill(0x000000);
  maskMc->graphics().drawRect(stageX, 0, stageWidth, stageHeight);
  maskMc->graphics().endFill();
  if (topicMax > 0) putUp();
}

RssTicker::~RssTicker() {
  takeDown();
  textMouseOut();
  if (maskMc->parent()) maskMc->parent()->removeChild(*maskMc);
}

void RssTicker::putUp() {
  frame_ = targetMc.addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
  news_field = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.font = kFont;
  format.size = kFontSize;
  format.color = setColor;
  news_field->setDefaultTextFormat(format);
  news_field->setSelectable(false);
  news_field->setMouseEnabled(false);
  news_field->setAutoSize(platform::TextField::AutoSize::Left);
  news_field->setText(withoutLineFeeds(allTopic[rssNum].title));
  news_field->setHeight(30);
  scrollMc = std::make_shared<platform::Sprite>();
  scrollMc->setMouseEnabled(false);
  scrollMc->setMouseChildren(false);
  scrollMc->addChild(news_field);
  targetMc.addChild(scrollMc);
  targetMc.addChild(maskMc);
  scrollMc->setMask(maskMc);
  // Starts at the window's right edge, where the mask still hides the whole line.
  scrollMc->setX(stageX + stageWidth);
}

// Leaves maskMc on the target, since putUp uses it again; the destructor removes it. Calling this
// with no line up is harmless, as after an empty list.
void RssTicker::takeDown() {
  frame_.reset();
  if (!scrollMc) return;
  scrollMc->setMask(nullptr);
  if (scrollMc->parent()) scrollMc->parent()->removeChild(*scrollMc);
  scrollMc.reset();
  news_field.reset();
}

void RssTicker::onFrame() {
  if (!textMove || !scrollMc) return;
  // The first move comes on tick 51. With a window 300 px wide and a title of 200 px, the line
  // then needs (300 + 200) / 5 = 100 moves to leave.
  if (++scount <= kWaitFrames) return;
  scrollMc->setX(scrollMc->x() - speed);
  if (scrollMc->x() + news_field->width() <= stageX) {
    nextRSS();
    scount = 0;
  }
}

void RssTicker::nextRSS() {
  if (topicMax == 0) return;
  rssNum = rssNum + 1 >= topicMax ? 0 : rssNum + 1;
  takeDown();
  putUp();
}

void RssTicker::lastRSS() {
  if (topicMax == 0) return;
  // The index is unsigned, so 0 has to wrap to the last topic before anything is subtracted.
  rssNum = rssNum == 0 ? topicMax - 1 : rssNum - 1;
  takeDown();
  putUp();
}

void RssTicker::textMouseClick() {
  if (rssNum >= allTopic.size()) return;
  platform::Devices::urls().open(allTopic[rssNum].link, platform::UrlPolicy::web());
}

void RssTicker::textMouseOver() {
  targetMc.setButtonMode(true);
  // A balloon already up is kept, so repeated hover events do not stack a second one.
  if (balloon_ || rssNum >= allTopic.size() || allTopic[rssNum].nodeTitle.empty()) return;
  auto balloon = library_.createAs<platform::DisplayObjectContainer>(kBalloon);
  balloon->childAs<platform::TextField>("fukidashi")->setText(allTopic[rssNum].nodeTitle);
  balloon->setY(-kBalloonRise);
  targetMc.addChild(balloon);
  balloon_ = balloon;
}

void RssTicker::textMouseOut() {
  // The destructor gets here after takeDown, when there is no line left to move.
  if (scrollMc) scrollMc->setX(stageX);
  targetMc.setButtonMode(false);
  if (balloon_ && balloon_->parent()) balloon_->parent()->removeChild(*balloon_);
  balloon_.reset();
}

}  // namespace qwd
