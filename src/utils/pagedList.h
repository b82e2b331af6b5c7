#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/Timer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "utils/mouseOverOut.h"
#include "utils/pageRange.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The paging of a list screen that shows its rows a page at a time: the
// range (pageRange), the numbered markers (`pageCounter`) in a strip centred
// below the list with the shown page's number in red and the others in
// white, the next and previous buttons (`nextP`, `prevP` of the page clip,
// or arrows made anew for each page; shown only where a further page
// exists), and the stagger that slides a
// new page's rows in from x 600 to x 1, one row started every 100 ms, each
// in 0.5 s. One stagger runs at a time: paging, a new page and destruction
// stop a running one.
//
// The screen builds and removes its rows itself through the two callbacks;
// this object calls them when the player pages. Everything it adds to the
// page clip (the strip, listeners, timers, tweens) ends with it or `close`.
class pagedList {
 public:
  static constexpr int64_t STAGGER_MS = 100;
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr double ROW_START_X = 600;
  static constexpr double ROW_LAND_X = 1;
  static constexpr uint32_t MARK_SHOWN = 0xFF0000;
  static constexpr uint32_t MARK_OTHER = 0xFFFFFF;

  // Shows the rows [start, end) of the list.
  using ShowRows = std::function<void(size_t start, size_t end)>;
  using ClearRows = std::function<void()>;

  // Arrows made by the list instead of the page clip's buttons: the library's
  // `nextSBtn` and `prevSBtn`, made anew each time a page's rows are shown
  // (the old ones removed) and placed over these boxes of the page clip.
  struct MadeArrows {
    platform::Rect next, prev;
  };

  // `page` holds `nextP` and `prevP`, unless `arrows` are given; the strip
  // is added to it at y `markersY`. Hides both buttons until the first `load`.
  // What the list binds ends with `scope`, the scope of the page it serves.
  pagedList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page, size_t perPage,
            double markersY, ShowRows show, ClearRows clear, std::optional<MadeArrows> arrows = std::nullopt);
  ~pagedList();
  pagedList(const pagedList&) = delete;
  pagedList& operator=(const pagedList&) = delete;

  // Wires the two buttons (press: tap sound, the shown rows removed, the
  // page moved, buttons and markers set, the new rows shown) with the
  // roll-over frames. `onNext`/`onPrev`, when given, replace the paging of
  // the range (a list paged by the server).
  void wire(std::function<void()> onNext = {}, std::function<void()> onPrev = {});
  // A new list of `rows` rows: the first page, a new strip of markers, the
  // rows, then the buttons and the marker colours.
  void load(size_t rows);
  // The first page of the same rows (after sorting): the shown rows
  // removed, the first page shown, buttons and colours set; the strip stays.
  void toFirstPage();

  // The strip of `count` markers numbered from 1, replacing an old strip.
  void buildMarkers(size_t count);
  // The marker at `shown` red, the others white.
  void colourMarkers(size_t shown);
  // The two buttons' visibility (made arrows are made anew first).
  void showButtons(bool next, bool prev);

  // Slides `rows` in, top first, stopping a stagger still running.
  void stagger(std::vector<std::shared_ptr<platform::DisplayObject>> rows);
  void stopStagger();
  // True while rows are still to be started.
  bool staggering() const;

  // The rows in `area` show only between y `top` and `top` + `height` of
  // the page clip, so that a long page does not run over the controls.
  void maskRows(std::shared_ptr<platform::DisplayObjectContainer> area, double top, double height);
  // True while a mask made by `maskRows` is on the page.
  bool masksRows() const { return mask_ != nullptr; }

  // Stops the stagger, removes the strip, the mask and the button listeners.
  void close();

  const pageRange& range() const { return range_; }
  const std::shared_ptr<platform::Sprite>& markers() const { return strip_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void move(bool forward);
  void refresh();
  void press(bool forward);
  void bind(platform::DisplayObject& button, bool forward);
  std::shared_ptr<platform::DisplayObject> makeArrow(const char* symbol, const platform::Rect& box);
  void removeArrows();

  std::shared_ptr<platform::DisplayObjectContainer> page_;
  pageRange range_;
  double markersY_;
  ShowRows show_;
  ClearRows clear_;
  std::shared_ptr<platform::Sprite> strip_;
  std::shared_ptr<platform::DisplayObjectContainer> masked_;
  std::shared_ptr<platform::DisplayObject> mask_;
  // The buttons' listeners, begun by `wire`.
  platform::CallbackScope buttons_;
  std::function<void()> onNext_, onPrev_;
  std::optional<MadeArrows> arrowBoxes_;
  std::shared_ptr<platform::DisplayObject> nextArrow_, prevArrow_;
  platform::CallbackScope arrowListeners_;
  std::unique_ptr<platform::Timer> delayTimer_;
  platform::CallbackScope staggerScope_;
  std::vector<std::shared_ptr<platform::DisplayObject>> sliding_;
  mouseOverOut hover_;
  soundUtil sound_;
};

}  // namespace qwd
