#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwd {

class Card;
class CardOwned;

// The cards of one player action that draws from a draw table: drawn once
// and made owned cards once, so that every send of the action (the first
// try and each retry) carries the same cards under the same ids, and a
// retry after a lost reply grants and charges nothing twice.
class CardDraw {
 public:
  // What names one action: its kind (the facade operation), the draw
  // table, the number of cards, their starting experience and the player.
  // A later call with an equal request is a retry of the same action.
  struct Request {
    std::string kind;
    std::string lotSID;
    int count = 0;
    double expInitial = 0;
    std::string username;
    bool operator==(const Request&) const = default;
  };

  // Draws `request.count` cards (none for 0 or less) from the draw table
  // `request.lotSID` with the shared seeded chooser, and makes an owned card
  // of each with the starting experience. Throws platform::Error, having
  // drawn nothing that anyone keeps, when no draw table has that id or a
  // draw lands on a group without a card.
  explicit CardDraw(Request request);

  const Request& request() const { return request_; }
  // The master cards in draw order (repeats possible).
  const std::vector<std::shared_ptr<Card>>& cards() const { return cards_; }
  // Their new owned cards, aligned with `cards`.
  const std::vector<std::shared_ptr<CardOwned>>& owned() const { return owned_; }

  // Set once the game server has taken the action: what remains of a retry
  // is showing the cards.
  bool reported() const { return reported_; }
  void markReported() { reported_ = true; }

 private:
  Request request_;
  std::vector<std::shared_ptr<Card>> cards_;
  std::vector<std::shared_ptr<CardOwned>> owned_;
  bool reported_ = false;
};

}  // namespace qwd
