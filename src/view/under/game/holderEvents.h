#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"

namespace qwd {

class dungeonEventController;
class robbedWindow;

// The treasure boxes of dungeons and the travellers of roads, and the
// robbery that may follow a box's or traveller's trap. Runs on the engine's
// clips and dialogs: picture, dialog (refused at no cost), the attempt, the
// loot into the run loot, the retry dialog or the holder's trap, the robbery
// check and the robbery by another player's trap. Nothing it starts runs
// after `end` or destruction.
class holderEvents {
 public:
  // `scope` is the engine's: what this starts binds through a child of it.
  holderEvents(platform::CallbackScope& scope, dungeonEventController& engine);
  ~holderEvents();
  holderEvents(const holderEvents&) = delete;
  holderEvents& operator=(const holderEvents&) = delete;

  void hitBox();
  void hitTraveler();
  void boxWindow(bool retry);
  void travelerWindow(bool retry);
  // The outcomes at the end of the attempt.
  void openBox();
  void successNegotiate();
  // After the damage of a box's trap: escape, or the robbery.
  void boxBadEventCheck();
  void lostItem();

  void end();

 private:
  // The box fortune of the holder's rank draws; the loot goes into the run
  // loot and drops in, or `emptyText` shows when nothing was drawn.
  void loot(bool box);
  void presentLoot(const std::string& itemTypeSID, double quantity);
  void robbedMessage(const std::optional<std::string>& plunderer, const std::string& itemName);

  dungeonEventController& engine_;
  std::unique_ptr<robbedWindow> robbed_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
