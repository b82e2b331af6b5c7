/*
 * Describes the balloons of the talks, with their text, face, position, answer functions and page
 * transition. There are no references to resolve: function names and page categories stay as text,
 * and the record's key is copied from `talkSID` once the columns are read.
 */
#include "models/statics/Speech.h"

namespace qwd {

const Schema<Speech>& Speech::schema() {
  using F = Fields<Speech>;
  using S = Speech;
  // `staticID` is derived, so it must not be expected as a column. Speeches of one talk share that
  // key, and `speechNumber` is what tells them apart. `hasButtonsToAnswer` uses the `Flag`
  // convention but is held as a double that starts as NaN, so test it by comparing, since NaN
  // converts to true.
  static const Schema<Speech> s(collectionName,
                                {
                                    F::col("talkSID", &S::talkSID),
                                    F::col("speechNumber", &S::speechNumber),
                                    F::col("baloonType", &S::baloonType),
                                    F::col("face", &S::face),
                                    F::col("text", &S::text),
                                    F::col("hasButtonsToAnswer", &S::hasButtonsToAnswer, Convention::Flag),
                                    F::col("typeOfBackground", &S::typeOfBackground),
                                    F::col("functionNameAsYes", &S::functionNameAsYes),
                                    F::col("functionNameAsNo", &S::functionNameAsNo),
                                    F::col("argumentOfFunction", &S::argumentOfFunction),
                                    F::col("x", &S::x),
                                    F::col("y", &S::y),
                                    F::col("numOfPageToTrans", &S::numOfPageToTrans),
                                    F::col("effectTypeOfTransition", &S::effectTypeOfTransition),
                                    F::col("categoryOfPageToTrans", &S::categoryOfPageToTrans),
                                    F::derived("staticID", &S::staticID),
                                });
  return s;
}

}  // namespace qwd
