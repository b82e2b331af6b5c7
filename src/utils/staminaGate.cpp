/*
 * Compares a place's stamina cost with what the player holds and returns the matching question and
 * its HTML text, changing no state itself.
 */
#include "utils/staminaGate.h"

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

staminaGate::Ask staminaGate::decide(const std::string& placeName, double st, double stamina, double credits) {
  const std::string cost = countText(st, Rounding::None);
  // An exact match enters: cost 10 with stamina 10 gives Enter.
  if (st <= stamina) {
    return {Decision::Enter, placeName + "に入りますか?<br>消費スタミナ : " + cost};
  }
  if (credits > 0) {
    return {Decision::Refill, "スタミナが足りません。<br>魔石を消費してスタミナを<br>回復しますか?<br>所持している魔石数:" +
                                  countText(credits, Rounding::None) + "<br>消費スタミナ : " + cost};
  }
  return {Decision::Short, "スタミナが足りません。<br>消費スタミナ : " + cost};
}

}  // namespace qwd
