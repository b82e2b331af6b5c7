#include "project/Game.h"

#include <array>

#include "connector/Logger.h"
#include "controllers/PushNotificationAndroid.h"
#include "controllers/StaminaNotification.h"
#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/consts/Pages.h"
#include "models/dataController.h"
#include "platform/device/Devices.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "models/io/RESTClient.h"
#include "project/Configurator.h"
#include "project/GameClientShell.h"
#include "utils/OSiOS.h"
#include "utils/commentUtil.h"
#include "utils/loadingController.h"
#include "utils/soundUtil.h"
#include "view/setup/contentsSetUp.h"
#include "view/ui/under_menu_ui.h"
#include "view/ui/up_menu_ui.h"
#include "view/up/debug_page.h"
#include "view/up/item_page.h"

namespace qwd {

Game* Game::instance = nullptr;

namespace {

// The six tab labels of the bottom menu, in tab order.
constexpr std::array<const char*, 6> kTabLabels = {"移動", "部隊", "商店", "傭兵", "友人", "その他"};
constexpr double kItemBoxRetracted = -55;
constexpr double kMenuSlideSeconds = 1;
constexpr double kPlaceMusicVolume = 0.6;

std::shared_ptr<platform::Sprite> newLayer(const char* name) {
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName(name);
  return layer;
}

// A library clip, or an empty clip of that name when the library lacks it
// (logged), so that a missing drawing never stops the shell.
std::shared_ptr<platform::MovieClip> makeClip(std::string_view name) {
  std::shared_ptr<platform::MovieClip> clip;
  try {
    clip = platform::Library::instance().createAs<platform::MovieClip>(name);
  } catch (const platform::Error& e) {
    Logger::log("Game", 0, std::string("clip ") + std::string(name) + " cannot be made: " + e.what());
    clip = std::make_shared<platform::MovieClip>();
  }
  clip->setName(std::string(name));
  return clip;
}

std::string addressText(std::string_view category, double num) {
  return "(" + std::string(category) + ", " + platform::numberToText(num) + ")";
}

}  // namespace

Game::Game(platform::Stage& stage) : _stage(stage) {
  // A. Construction.
  sound_util = std::make_unique<soundUtil>();
  stageHeight = 960;
  stageWidth = 640;

  push_ = std::make_unique<PushNotificationAndroid>();

  main_layer = newLayer("main_layer");
  addChild(main_layer);
  contents_layer = newLayer("contents_layer");
  main_layer->addChild(contents_layer);
  auto first = newLayer("page_layer");
  contents_layer->addChild(first);
  layers_.push_back(first);
  menu_layer = newLayer("menu_layer");
  main_layer->addChild(menu_layer);
  sns_layer = newLayer("sns_layer");
  main_layer->addChild(sns_layer);

  changer_ = std::make_unique<pageChanger>(*this, layers_);
  setup = std::make_unique<contentsSetUp>(*this, *changer_, nullptr);

  firstTimer_ = std::make_unique<platform::Timer>(START_DELAY_MS);
  firstTimer_->onTick(lifetime_.guard([this](int) { firstStep(); }));
  firstTimer_->start();

  if (TempStore::debugMode) {
    debugLayer = newLayer("debugLayer");
    main_layer->addChild(debugLayer);
    debugPage_ = makeClip("debugPage");
    debugLayer->addChild(debugPage_);
    debugClass_ = std::make_unique<debug_page>(debugPage_, nullptr, *this);
  }

  platform::SocialService& social = platform::Devices::social();
  if (social.available()) {
    try {
      const Production& env = Configurator::envConfig();
      social.init(env.facebookAppId, env.facebookAppSecret);
    } catch (const platform::Error& e) {
      Logger::log("Game", 0, std::string("social service not started: ") + e.what());
    }
  }

  itemBoxLayer = newLayer("itemBoxLayer");
  main_layer->addChild(itemBoxLayer);
  itemBoxPage_ = makeClip("itemBoxPage");
  itemBoxLayer->addChild(itemBoxPage_);
  itemBoxClass = std::make_unique<item_page>(itemBoxPage_, nullptr, *this);
  itemBoxLayer->setX(kItemBoxRetracted);
  itemBoxClose();

  stageListeners_.push_back(
      _stage.subscribe(platform::KeyboardEvent::KEY_DOWN, lifetime_.guard([this](platform::Event& e) { onKey(e); })));
  stageListeners_.push_back(_stage.subscribe(platform::Event::DEACTIVATE,
                                             lifetime_.guard([this](platform::Event&) { sound_util->muteSound(); })));
  stageListeners_.push_back(_stage.subscribe(platform::Event::ACTIVATE,
                                             lifetime_.guard([this](platform::Event&) { sound_util->remuteSound(); })));

  loading_ = std::make_unique<loadingController>();
  RESTClient::setShell(std::make_shared<GameClientShell>(*this));

  instance = this;
}

Game::~Game() {
  lifetime_.end();
  ModelManager::setProgressListener(nullptr);
  RESTClient::setShell(nullptr);
  if (instance == this) instance = nullptr;
}

// B. Staged start-up.

void Game::firstStep() {
  firstTimer_->stop();
  autoPageChange(0, "normal", "up");
  secondTimer_ = std::make_unique<platform::Timer>(START_DELAY_MS);
  secondTimer_->onTick(lifetime_.guard([this](int) { secondStep(); }));
  secondTimer_->start();
}

void Game::secondStep() {
  secondTimer_->stop();
  // Only iOS devices of generation 4 and newer count as recent; Android never does.
  bool recent = OSiOS::isiOS() && OSiOS::generation() >= OSiOS::GENERATION_4;
  TempStore::iPhoneIsNewerThan4s = recent;
  if (recent || !OSiOS::isiOS()) {
    auto header = makeClip("ios7_header");
    header->setPosition(0, -88);
    addChild(header);
    auto footer = makeClip("ios7_footer");
    footer->setPosition(0, 960);
    addChild(footer);
  }
  loading();
}

void Game::loading() {
  Logger::passCheckPoint("Game.loading");
  errorNotifier_ = std::make_unique<ErrorNotifier>(menu_layer, *this);
  ModelManager::setProgressListener([](double value, const std::string& text) {
    loadingController::update(value);
    loadingController::updateStatus(text);
  });
  ModelManager::init().then(
      lifetime_.guard([this](const ModelManager::CollectionList& classes) {
        Logger::passCheckPoint("Game.loading: updateComplete");
        try {
          facade_ = std::make_unique<dataController>(classes);
          staminaNotification_ = std::make_unique<StaminaNotification>();
        } catch (const std::exception& e) {
          staminaNotification_.reset();
          facade_.reset();
          loadFailed(e.what());
          return;
        }
        loaded();
      }),
      lifetime_.guard([this](const platform::Error& e) { loadFailed(e.message()); }));
}

void Game::loaded() {
  pollTimer_ = std::make_unique<platform::Timer>(POLL_MS);
  pollTimer_->onTick(lifetime_.guard([this](int) { pollTick(); }));
  pollTimer_->start();
}

void Game::loadFailed(const std::string& reason) {
  if (hideException) {
    Logger::passCheckPoint("Game.loading: otherwise");
    Logger::log("Game", 0, "start-up load failed: " + reason);
    loadingOut(lifetime_.guard([this] { loading(); }));
    return;
  }
  // Left to the developer: no dialog, start-up stays on the first-load page.
  Logger::log("Game", 0, "uncaught start-up failure: " + reason);
}

void Game::pollTick() {
  Logger::passCheckPoint("Game.contentsStart");
  if (loading_) {
    loading_->deleteLoadingStage();
    loading_.reset();
  }
  if (changer_->changeLock) {
    pollTimer_->stop();
    autoPageChange(1, "normal", "up");
  }
}

// C, D, E. Page requests.

void Game::autoPageChange(double num, const std::string& transition, const std::string& category) {
  if (!changer_->changeLock) return;
  if (!contentsSetUp::has(category, num)) {
    Logger::log("Game", 0, "page " + addressText(category, num) + " is not in the registry: request refused");
    return;
  }
  Logger::recordTransition(category, num);
  routeQueue.push_back({std::string(category), num});
  pageSetUp(num, transition, category);
}

void Game::goBackPrev() {
  if (!changer_->changeLock) return;
  if (routeQueue.size() < 2) return;
  routeQueue.pop_back();
  Route target = routeQueue.back();
  Logger::recordTransition(target.category, target.num);
  pageSetUp(target.num, "right", target.category);
}

std::optional<Game::Route> Game::getPrevPage() const {
  if (routeQueue.size() < 2) return std::nullopt;
  return routeQueue[routeQueue.size() - 2];
}

void Game::pageSetUp(double num, std::string_view transition, std::string_view category) {
  if (pageChash && *pageChash == category && numChash == num) return;
  closer_ = setup->closeContents();
  if (underMenu_) highlightTab(category);
  pageChash = std::string(category);
  numChash = num;
  menusFor(category);
  if (!(category == "game" && num == 4)) sound_util->setSound();
  auto layer = newLayer("page_layer");
  contents_layer->addChild(layer);
  layers_.push_back(layer);
  setup->addContents(facade_.get(), *layer, num, category);
  setup->openCheck();
  if (onPageSetUp) onPageSetUp({std::string(category), num});
  changer_->changeEffect(transition, std::move(closer_), lifetime_.guard([this] { setup->dataLoad(); }));
  closer_ = nullptr;
}

void Game::highlightTab(std::string_view category) {
  for (size_t i = 0; i < Pages::mainPageArray.size(); ++i) {
    if (auto tab = std::dynamic_pointer_cast<platform::MovieClip>(underMenu_->findChild("btn" + std::to_string(i))))
      tab->gotoAndStop("out");
  }
  for (size_t i = 0; i < Pages::mainPageArray.size(); ++i) {
    if (Pages::mainPageArray[i] != category) continue;
    if (auto tab = std::dynamic_pointer_cast<platform::MovieClip>(underMenu_->findChild("btn" + std::to_string(i))))
      tab->gotoAndStop("over");
  }
}

// F. Menus.

void Game::menusFor(std::string_view category) {
  if (category == "up") {
    if (underMenu_) {
      underMenu_->removeFromParent();
      underMenuClass_.reset();
      underMenu_.reset();
    }
    return;
  }
  if (!underMenu_) {
    underMenu_ = makeClip("underMenu");
    for (size_t i = 0; i < kTabLabels.size(); ++i) {
      if (auto label = std::dynamic_pointer_cast<platform::TextField>(underMenu_->findChild("mt" + std::to_string(i)))) {
        label->setText(kTabLabels[i]);
        label->setMouseEnabled(false);
      }
    }
    underMenu_->setPosition(0, 960 - underMenu_->height());
    menu_layer->addChild(underMenu_);
    underMenuClass_ = under_menu_ui::create(underMenu_, facade_.get(), this);
    std::string music = facade_ ? facade_->currentPlaceObject().mainBgmClass : std::string();
    sound_util->setUpSoundByName(music, kPlaceMusicVolume);
  }
  if (!upMenu) {
    upMenu = makeClip("upMenu");
    upMenu->setPosition(0, 0);
    menu_layer->addChild(upMenu);
    up_menu_class = up_menu_ui::create(upMenu, facade_.get(), this);
  }
}

void Game::slide(platform::DisplayObject& menu, double y) {
  platform::addTween(menu, platform::TweenVars().to("x", 0).to("y", y).time(kMenuSlideSeconds).transition("easeOutExpo"));
}

void Game::outUpMenu() {
  if (upMenu) slide(*upMenu, -upMenu->height());
}
void Game::inUpMenu() {
  if (upMenu) slide(*upMenu, 0);
}
void Game::outUnderMenu() {
  if (underMenu_) slide(*underMenu_, 960 + underMenu_->height());
}
void Game::outUnderMenuWidthSound() {
  if (!underMenu_) return;
  sound_util->setDownSound();
  slide(*underMenu_, 960 + underMenu_->height());
}
void Game::outUnderMenuWidthStopSound() {
  if (!underMenu_) return;
  sound_util->stopSound();
  slide(*underMenu_, 960 + underMenu_->height());
}
void Game::inUnderMenu() {
  if (underMenu_) slide(*underMenu_, 960 - underMenu_->height());
}
void Game::inUnderMenuWithSoundReset() {
  if (!underMenu_) return;
  std::string music = facade_ ? facade_->currentPlaceObject().mainBgmClass : std::string();
  sound_util->setUpSoundByName(music);
  slide(*underMenu_, 960 - underMenu_->height());
}

// The music channel.

void Game::changeSound(std::string_view name) {
  sound_util->stopSound();
  sound_util->DirectPlaySoundByName(name);
}
void Game::playSound(std::string_view name) { sound_util->DirectPlaySoundByName(name); }
void Game::stopSound() { sound_util->stopSound(); }

// G. Busy indicator, retry dialog and bar gauge.

void Game::loadingStart() {
  if (disableLoading || loading_) return;
  loading_ = std::make_unique<loadingController>();
  loading_->loadingControllerMc(menu_layer);
}

void Game::loadingStop() {
  if (!loading_) return;
  loading_->deleteLoadingStage();
  loading_.reset();
}

void Game::loadingOut(std::function<void()> retry) {
  if (!loading_) loading_ = std::make_unique<loadingController>();
  loading_->deleteLoadingStage();
  loading_->connectOut(menu_layer, this, std::move(retry));
}

void Game::barLoadingStart() {
  if (barLoading_) return;
  barLoading_ = std::make_unique<loadingController>();
  barLoading_->barLoader(menu_layer);
}

void Game::barLoadingStop() {
  if (!barLoading_) return;
  barLoading_->deleteLoadingStage();
  barLoading_.reset();
}

// The item box.

void Game::itemBoxOpen() {
  itemBoxClass->setLabel();
  platform::addTween(*itemBoxLayer, platform::TweenVars().to("x", 0).time(0.5).transition("linear"));
}

void Game::itemBoxClose() {
  platform::addTween(*itemBoxLayer, platform::TweenVars().to("x", kItemBoxRetracted).time(0.5).transition("linear"));
}

void Game::deleteItem(platform::DisplayObjectContainer& container) {
  while (container.numChildren() > 0) container.removeChildAt(0);
}

std::shared_ptr<NoticeDialog> Game::makeNoticeDialog(std::shared_ptr<platform::DisplayObjectContainer> layer) {
  return std::make_shared<commentUtil>(std::move(layer), this);
}

// H. Keys.

void Game::onKey(platform::Event& e) {
  auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
  if (!key) return;
  switch (key->keyCode()) {
    case platform::KeyboardEvent::BACK:
      e.preventDefault();
      break;
    case platform::KeyboardEvent::MENU:
      Logger::log("Game", 0, "menu key");
      break;
    case platform::KeyboardEvent::SEARCH:
      Logger::log("Game", 0, "search key");
      break;
    default:
      break;
  }
}

}  // namespace qwd
