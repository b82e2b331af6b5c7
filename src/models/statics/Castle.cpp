/*
 * Maps castle rows, resolves their pictures and card lot, parses their list columns, and finds
 * their clips and sounds. `build` needs the columns filled, and works from the identifier and
 * `Str` columns to the derived members. The clip and sound accessors do not use anything `build`
 * sets: they look up the name in the column on each call. A wrong clip or sound name therefore
 * shows up when it is asked for, not when the row is built.
 */
#include "models/statics/Castle.h"

#include "models/statics/Columns.h"
#include "models/statics/Image.h"
#include "models/statics/Lot.h"

namespace qwd {

// A list column keeps its raw text under a name ending in `Str`, and its parsed form is the
// derived entry without that ending. `itemSIDsToGetStr` is marked as a text list and not a
// reference list, in line with `build`, which leaves those identifiers unresolved.
const Schema<Castle>& Castle::schema() {
  using F = Fields<Castle>;
  using C = Castle;
  using V = Convention;
  static const Schema<Castle> s(collectionName,
                                {
                                    F::col("staticID", &C::staticID),
                                    F::col("name", &C::name),
                                    F::col("placeSID", &C::placeSID),
                                    F::col("staminaNeeded", &C::staminaNeeded),
                                    F::col("expToGet", &C::expToGet),
                                    F::col("battleSound", &C::battleSound, V::Symbol),
                                    F::col("attackSound", &C::attackSound, V::Symbol),
                                    F::col("winSound", &C::winSound, V::Symbol),
                                    F::col("loseSound", &C::loseSound, V::Symbol),
                                    F::col("imageSIDOfMap", &C::imageSIDOfMap, V::Reference),
                                    F::col("imageSIDOfSky", &C::imageSIDOfSky, V::Reference),
                                    F::col("backCoordinateStr", &C::backCoordinateStr, V::NumberList),
                                    F::col("imageSIDOfCastle", &C::imageSIDOfCastle, V::Reference),
                                    F::col("imgCoordinateStr", &C::imgCoordinateStr, V::NumberList),
                                    F::col("imageSIDOfGround", &C::imageSIDOfGround, V::Reference),
                                    F::col("frontBackCoordinateStr", &C::frontBackCoordinateStr, V::NumberList),
                                    F::col("flagsStr", &C::flagsStr, V::NumberList),
                                    F::col("topo", &C::topo),
                                    F::col("hp", &C::hp),
                                    F::col("wp", &C::wp, V::Symbol),
                                    F::col("se", &C::se, V::Symbol),
                                    F::col("power", &C::power),
                                    F::col("defence", &C::defence),
                                    F::col("eventMov", &C::eventMov, V::Symbol),
                                    F::col("probToDropCard", &C::probToDropCard),
                                    F::col("lotSIDToPickCard", &C::lotSIDToPickCard, V::Reference),
                                    F::col("numOfCardsToPick", &C::numOfCardsToPick),
                                    F::col("itemSIDsToGetStr", &C::itemSIDsToGetStr, V::TextList),
                                    F::col("ratiosOfItemsToDropStr", &C::ratiosOfItemsToDropStr, V::NumberList),
                                    F::derived("imageOfMap", &C::imageOfMap),
                                    F::derived("imageOfSky", &C::imageOfSky),
                                    F::derived("imageOfCastle", &C::imageOfCastle),
                                    F::derived("imageOfGround", &C::imageOfGround),
                                    F::derived("lotToPickCard", &C::lotToPickCard),
                                    F::derived("backCoordinate", &C::backCoordinate),
                                    F::derived("imgCoordinate", &C::imgCoordinate),
                                    F::derived("frontBackCoordinate", &C::frontBackCoordinate),
                                    F::derived("flags", &C::flags),
                                    F::derived("ratiosOfItemsToDrop", &C::ratiosOfItemsToDrop),
                                    F::derived("itemSIDsToGet", &C::itemSIDsToGet),
                                });
  return s;
}

// Members are assigned one after another, so if a number list throws, those above it are already
// set and those below it are untouched. Running it again replaces the earlier results.
void Castle::build() {
  // No check follows these lookups, unlike in `Card::build`, so code that uses the pictures or the
  // lot has to allow for null.
  imageOfMap = ref<Image>(imageSIDOfMap);
  imageOfSky = ref<Image>(imageSIDOfSky);
  imageOfCastle = ref<Image>(imageSIDOfCastle);
  imageOfGround = ref<Image>(imageSIDOfGround);
  lotToPickCard = ref<Lot>(lotSIDToPickCard);
  // The second argument names the source column, not the member being set, so both arguments must
  // change together when a line is copied for a new list.
  backCoordinate = columns::numberList(backCoordinateStr, "backCoordinateStr");
  imgCoordinate = columns::numberList(imgCoordinateStr, "imgCoordinateStr");
  frontBackCoordinate = columns::numberList(frontBackCoordinateStr, "frontBackCoordinateStr");
  flags = columns::numberList(flagsStr, "flagsStr");
  ratiosOfItemsToDrop = columns::numberList(ratiosOfItemsToDropStr, "ratiosOfItemsToDropStr");
  // Gives only the identifiers, in a `TextList`, whereas the number lists above are kept as
  // `platform::Value`. Code that needs the items themselves has to look them up.
  itemSIDsToGet = model_support::parseList(itemSIDsToGetStr);
}

// The two clips use different lookups: `eventMov` may be empty and then gives null, so callers of
// `eventMovClass` must test the result before using it.
std::shared_ptr<const platform::Symbol> Castle::wpClass() const { return columns::symbol(wp); }
std::shared_ptr<const platform::Symbol> Castle::eventMovClass() const { return columns::symbolOrNull(eventMov); }

// All five sounds go through the same lookup, which has no null result for an empty name. A caller
// that wants to treat a sound as optional must look at the column first.
std::shared_ptr<const platform::SoundClass> Castle::battleSoundClass() const { return columns::sound(battleSound); }
std::shared_ptr<const platform::SoundClass> Castle::attackSoundClass() const { return columns::sound(attackSound); }
std::shared_ptr<const platform::SoundClass> Castle::winSoundClass() const { return columns::sound(winSound); }
std::shared_ptr<const platform::SoundClass> Castle::loseSoundClass() const { return columns::sound(loseSound); }
// `se` carries the same `Symbol` mark in the schema as `wp`, yet it is looked up as a sound and
// `wp` as a clip; the mark alone does not tell which lookup fits.
std::shared_ptr<const platform::SoundClass> Castle::seClass() const { return columns::sound(se); }

}  // namespace qwd
