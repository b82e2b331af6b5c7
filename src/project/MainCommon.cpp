/*
 * Turns the first display of the root into a one-time start-up. The constructor prepares sound and
 * listens for ADDED_TO_STAGE, while the work that needs the stage waits for init. That sets up
 * logging and configuration before wiring the model sources, and ends by building the Game on the
 * stage.
 */
#include "project/MainCommon.h"

#include "connector/Logger.h"
#include "models/ModelManager.h"
#include "models/io/RESTClient.h"
#include "models/io/RemoteStore.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/media/Sounds.h"
#include "project/Configurator.h"
#include "project/Game.h"
#include "utils/soundUtil.h"

namespace qwd {

MainCommon::MainCommon(Settings settings) : settings_(std::move(settings)) {
  sound_util = std::make_unique<soundUtil>();
  platform::Sounds::current().setAmbientMode();
  shown_ = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    // The target test keeps an event aimed at another object, such as a child, from starting init.
    if (e.target() == this) init();
  });
}

// Defaulted here because the header only forward-declares Logger and soundUtil, and unique_ptr
// needs the complete types to delete them.
MainCommon::~MainCommon() = default;

void MainCommon::init() {
  if (initialised_) return;
  // Set before the work, so a re-added root does not start twice, nor does a start-up that threw
  // half-way.
  initialised_ = true;
  logger_ = std::make_unique<Logger>();
  Logger::passCheckPoint("Main.Main");
  Configurator::init(settings_);
  // The master-data pipeline reads its collections and files through the
  // sources the configuration chose.
  ModelManager::setCollectionFetcher([](std::string_view name) { return RESTClient::Get(name); });
  ModelManager::setResourceFetcher([](std::string_view path) { return RemoteStore::get(path); });
  setupStage();
}

void MainCommon::setupStage() {
  platform::Stage* stage = this->stage();
  if (!stage) throw platform::Error("MainCommon.setupStage: the root is not on the stage");
  game_ = std::make_shared<Game>(*stage);
  addChild(game_);
  sound_util->setSoundByName("pose_se");
}

}  // namespace qwd
