#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"
#include "view/setup/PageController.h"
#include "view/under/gacha/contractTerms.h"
#include "view/under/gacha/drawResultParams.h"

namespace qwd {

class commentUtil;
class soundUtil;

// What the three contract pages share: the balance, the repeat count fixed
// at opening, the single and repeated draw buttons armed by it, the comment
// panel sliding up from below the screen, the question before a draw, the
// draw through the facade and the hand-over to the contract's movie page.
//
// A draw goes: press → question → OK → (the count checked against the
// balance of now: a stone spent since opening, by the item box's stamina
// refill, refreshes the page and refuses with the shortage text) → buttons
// disarmed → the facade draws and reports → the movie page, or back to
// ready with the notice. A draw the facade refuses before any request (an
// empty draw-table group, an unknown table) shows its message with the
// buttons armed again. Pressing the same button again after a failed
// report repeats that draw: the facade sends the same cards, and the
// stand-in and the server answer a repeat with their first reply.
class contractPage : public PageController {
 public:
  static constexpr const char* PREV = "戻る";
  static constexpr double PANEL_START_Y = 960;
  static constexpr double PANEL_Y = 660;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // For those who look.
  int repeatCount() const { return n_; }
  bool singleArmed() const { return singleArmed_; }
  bool repeatedArmed() const { return repeatedArmed_; }
  bool drawing() const { return drawing_; }
  const contractTerms& terms() const { return terms_; }

 protected:
  contractPage(Clip clip, dataController* facade, PageShell& game, contractTerms::Kind kind);
  ~contractPage() override;

  // The labels the page sets itself.
  virtual void setLabels() = 0;
  // The text field that shows the balance.
  virtual std::string balanceField() const = 0;
  // Runs `ready` once the page's own material is there (the special page:
  // its banners); by default at once.
  virtual void prepare() { ready(); }
  // After the buttons are set (the special page: the purchase question).
  virtual void onReady() {}
  // The draw table of a draw pressed now; empty refuses the draw.
  virtual std::string lotSID() const { return std::string(terms_.lotSID); }
  // The contract's own part of the draw result parameters.
  virtual void fillParams(drawResultParams&) const {}
  // The message when `lotSID` is empty.
  virtual std::string noLotMessage() const { return "この契約は行えません。"; }
  // Where the page's dialogs are drawn.
  virtual std::shared_ptr<platform::DisplayObjectContainer> dialogLayer();

  void ready();
  void setText(const std::string& path, const std::string& text, bool html = false);
  commentUtil& dialogs();
  soundUtil& sound() { return *sound_; }

  const contractTerms& terms_;

 private:
  void showBalance();
  void slidePanelIn();
  void setButtons();
  void arm(bool single, bool repeated);
  void bindButtons();
  void disarm();
  void ask(int k);
  void drawConfirmed();
  void drawn(const std::vector<CardObject>& cards, int k);
  void failed(const std::string& message);
  platform::Promise<std::vector<CardObject>> callDraw(int k, const std::string& lot);

  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<commentUtil> comment_;
  std::shared_ptr<platform::MovieClip> panel_;
  int n_ = 0;
  int pending_ = 0;
  bool drawing_ = false;
  bool ready_ = false;
  // Whether each button takes presses (and shows hover frames) now.
  bool singleArmed_ = false, repeatedArmed_ = false;
};

}  // namespace qwd
