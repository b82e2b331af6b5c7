#pragma once

#include <functional>

namespace qwd {

class GameShell;

// After a call that changes the player has failed where repeating it makes
// no sense (spending stamina or a stone, accepting a friend), the screen may
// be behind the server: the server may have applied the call and only its
// reply been lost. Shows the plain connection-error dialog, then asks for
// the own record again ("users/me"), whose new player the player observers
// (the menu bars, the badges) redraw; `reloaded` (a page's own refresh,
// bound to the page's scope) runs once the record is in. A reload that
// fails too is only logged: the next call brings the record anyway. Does
// nothing but the dialog while nobody is signed in.
void showFailureAndReload(GameShell& game, std::function<void()> reloaded = nullptr);

}  // namespace qwd
