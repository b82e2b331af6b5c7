#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/battle/BattleFighter.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// Party mode as rules: arming it on the party-mode button, starting it when
// an armed special lands, and its tick at the end of every enemies' turn
// that leaves the party alive. Pure; the party-mode effects by job are the
// table BattleVariables::spAllTitles.
class PartyMode {
 public:
  // The frames the button and the SP panel's button show.
  enum class Look { ButtonOn, ButtonOffPanelOn, ButtonOnPanelSpAll };
  // What one tick of a running party mode does.
  enum class Tick { Ended, SupportFire, Heal, Nothing };

  // The arming of the button, refreshed by `refresh` and toggled by `tap`.
  class Arming {
   public:
    // `ch` becomes the positions of the bars at least 170 px wide. Every
    // bar full: the button starts listening (and stays so) and the mode is
    // disarmed; otherwise an armed mode is disarmed. Every refresh leaves
    // the mode disarmed.
    Look refresh(const std::vector<double>& widths);
    // A tap on a listening button arms a disarmed mode and disarms an armed
    // one; false (nothing changes) while the button does not listen.
    bool tap();
    // A special whose gesture failed gives the armed mode up.
    void giveUp() { armed_ = false; }

    bool armed() const { return armed_; }
    bool listening() const { return listening_; }
    const std::vector<int>& ch() const { return ch_; }
    Look look() const { return armed_ ? Look::ButtonOnPanelSpAll : Look::ButtonOffPanelOn; }

   private:
    std::vector<int> ch_;
    bool armed_ = false;
    bool listening_ = false;
  };

  // The three lines of the start banner for a mode of `style` lasting `turns`.
  static std::vector<std::string> bannerLines(std::string_view style, int turns);
  // Starts party mode of the starter's job for `turns` turns, replacing a
  // running one; false (nothing changes) for a job outside the table.
  static bool start(BattleState& state, const BattleFighter& starter, int turns);
  // One tick: the counter falls by one; at 0 the mode has Ended (no effect
  // this time); else the starter's job gives support fire (hunter), a heal
  // (priest) or nothing. Nothing happens without a running mode (Ended).
  static Tick tick(BattleState& state);
  // The share of the starter's heal at each priest tick.
  static constexpr double kHealShare = 0.3;
};

}  // namespace qwd
