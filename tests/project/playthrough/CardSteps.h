#pragma once

// The steps the card tab's roads share: the page shown as its controller,
// a swipe, the tiles of the card picker a person can see and choose, and
// cards given to the player for a road to use.
#include <functional>
#include <string>

#include "Playthrough.h"
#include "models/app/CardOwnedObject.h"

namespace qwd {
class evolution;
}

namespace playthrough {

// The latest news that the entrance shows over the menus is closed by its
// close button, when it is open.
Step closeTheNews();

// The page shown, as controller T; null when another page is shown.
template <class T>
T* cardPage(Playthrough& t) {
  return dynamic_cast<T*>(t.game->setup->clc());
}

// A finger drawn 200 px to the left across the page child `path`.
void swipeLeft(Playthrough& t, const std::string& path);

// On the card picker shown: taps the first tile in view that can be chosen
// and is not chosen yet (of the master card `cardSID`, when given), as a
// person looking at the page does; the card's id, or "" when none is in
// view.
std::string tapFirstChoosableTile(Playthrough& t, const std::string& cardSID = "");
// The same for the first card for which `wanted` holds.
std::string tapFirstChoosableTileOf(Playthrough& t, const std::function<bool(const qwd::CardOwnedObject&)>& wanted);

// On the card menu: opens the fusion with `target` as its base and its
// fodder picker ("allBtn"), where the cards to feed are chosen.
void openTheFodderPicker(Playthrough& t, const std::string& target);

// On the card menu: opens the promotion page of the first card of `cardSID`
// that the picker offers and waits until it is laid out and can promote;
// the page, with the card's id in `promoted`, or null after a failure.
qwd::evolution* openThePromotion(Playthrough& t, const std::string& cardSID, std::string& promoted);

// Lets a movie page play to its end, and reaches the page it leaves for.
void watchTheMovieTo(Playthrough& t, qwd::PageAddress after);

// Gives the player `count` new cards of `cardSID` with `expTotal` each
// (drawn, say), on the server too when there is one.
void giveCards(Playthrough& t, const std::string& cardSID, size_t count, double expTotal = 0);

}  // namespace playthrough
