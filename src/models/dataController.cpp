#include "models/dataController.h"

#include "platform/core/Error.h"

namespace qwd {

dataController* dataController::instance = nullptr;

dataController::dataController(ModelManager::CollectionList classes) : classes_(std::move(classes)) {
  if (instance) throw platform::Error("dataControllerは1回しかnewできません");
  instance = this;
}

dataController::~dataController() {
  if (instance == this) instance = nullptr;
}

platform::Promise<void> dataController::fillStaminaEveryTenMinutes() { return platform::Promise<void>::resolved(); }

}  // namespace qwd
