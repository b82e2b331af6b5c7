/*
 * Builds the layer tree and drives it from start-up to page changes. The constructor starts a
 * chain of timers: firstStep opens the first-load page, secondStep starts loading, loading makes
 * the facade, and pollTick opens the title page once no transition runs. Later page requests and
 * back steps pass the router and meet in pageSetUp, which adds a new page layer and hands the
 * change to the page changer. Much of the rest forwards to the sound, menu, busy and shade
 * helpers, and callbacks that use the shell are guarded by its lifetime.
 */
#include "project/Game.h"

#include "Dollar.h"
#include "platform/display/TextField.h"
#include "connector/Logger.h"
#include "controllers/PushNotificationAndroid.h"
#include "controllers/StaminaNotification.h"
#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/device/Devices.h"
#include "platform/display/Event.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "models/io/FailureText.h"
#include "models/io/RESTClient.h"
#include "project/BusyIndicators.h"
#include "project/Configurator.h"
#include "project/GameClientShell.h"
#include "project/DialogShade.h"
#include "project/MenuBars.h"
#include "project/PageRouter.h"
#include "project/ShellClip.h"
#include "utils/OSiOS.h"
#include "utils/commentUtil.h"
#include "utils/loadingController.h"
#include "utils/soundUtil.h"
#include "view/setup/contentsSetUp.h"
#include "view/ui/under_menu_ui.h"
#include "view/ui/up_menu_ui.h"
#if CARDRPG_DEVELOPER_MENU
#include "view/up/debug_page.h"
#endif
#include "view/up/item_page.h"

namespace qwd {

Game* Game::instance = nullptr;

namespace {

// The x of the item box's layer when closed. itemBoxOpen slides it to 0 and itemBoxClose back to
// this value.
constexpr double kItemBoxRetracted = -55;
constexpr double kPlaceMusicVolume = 0.6;

constexpr SymbolUse kShellUses[] = {{"ios7_header"}, {"ios7_footer"}, {"debugPage"}};

std::shared_ptr<platform::Sprite> newLayer(const char* name) {
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName(name);
  return layer;
}

}  // namespace

Game::Game(platform::Stage& stage) : _stage(stage) {
  // A. Construction.
  platform::TextField::setTextHook(&Dollar::f);
  sound_util = std::make_unique<soundUtil>();
  stageHeight = 960;
  stageWidth = 640;

  push_ = std::make_unique<PushNotificationAndroid>();

  // Children added later are drawn above earlier ones, so the order of the addChild calls is the
  // stacking order: pages, menus, social button, the debug layers if made, and the item box on
  // top.
  main_layer = newLayer("main_layer");
  addChild(main_layer);
  contents_layer = newLayer("contents_layer");
  main_layer->addChild(contents_layer);
  auto first = newLayer("page_layer");
  contents_layer->addChild(first);
  // The first page layer is listed before the page changer is built, so the first page change
  // already has an old layer to replace.
  layers_.push_back(first);
  menu_layer = newLayer("menu_layer");
  main_layer->addChild(menu_layer);
  sns_layer = newLayer("sns_layer");
  main_layer->addChild(sns_layer);
#if CARDRPG_DEVELOPER_MENU
  if (TempStore::debugMode) {
    debugLayer = newLayer("debugLayer");
    main_layer->addChild(debugLayer);
    busyLayer = newLayer("busyLayer");
    main_layer->addChild(busyLayer);
  }
#endif

  changer_ = std::make_unique<pageChanger>(*this, layers_);
  router_ = std::make_unique<PageRouter>(routeQueue, *changer_);
  // busyLayer is null here outside debug mode.
  busy_ = std::make_unique<BusyIndicators>(menu_layer, *this, busyLayer);
  menus_ = std::make_unique<MenuBars>(menu_layer, upMenu, up_menu_class, *this);
  setup = std::make_unique<contentsSetUp>(*this, *changer_, nullptr);

  firstTimer_ = std::make_unique<platform::Timer>(START_DELAY_MS);
  // The guard ties the callback to lifetime_, which the destructor ends first, so a late tick does
  // not reach a shell that is going away.
  firstTimer_->onTick(lifetime_.guard([this](int) { firstStep(); }));
  firstTimer_->start();

#if CARDRPG_DEVELOPER_MENU
  if (debugLayer) {
    debugPage_ = makeShellClip("debugPage");
    debugLayer->addChild(debugPage_);
    debugClass_ = std::make_shared<debug_page>(debugPage_, nullptr, *this);
  }
#endif

  platform::SocialService& social = platform::Devices::social();
  if (social.available()) {
    // A social service that fails with a platform error is logged and left out; the shell starts
    // without it.
    try {
      const Production& env = Configurator::envConfig();
      social.init(env.facebookAppId, env.facebookAppSecret);
    } catch (const platform::Error& e) {
      Logger::log("Game", 0, std::string("social service not started: ") + e.what());
    }
  }

  itemBoxLayer = newLayer("itemBoxLayer");
  main_layer->addChild(itemBoxLayer);
  itemBoxPage_ = makeShellClip("itemBoxPage");
  itemBoxLayer->addChild(itemBoxPage_);
  itemBoxClass = std::make_unique<item_page>(itemBoxPage_, nullptr, *this,
                                             [this] { return setup ? setup->clc() : nullptr; });
  // The layer is put at the retracted place first, so the closing tween runs from -55 to -55 and
  // the box does not visibly slide at start-up.
  itemBoxLayer->setX(kItemBoxRetracted);
  itemBoxClose();
  shade_ = std::make_unique<DialogShade>(DialogShade::Layers{contents_layer, menu_layer, sns_layer, itemBoxLayer},
                                         [this] {
                                           // The bars are listed anew at each call because the
                                           // bottom menu's clip comes and goes with the pages;
                                           // either entry may be null, which the shade skips.
                                           return std::vector<std::shared_ptr<platform::DisplayObject>>{
                                               menus_->under(), upMenu};
                                         });

  stageListeners_.push_back(
      _stage.addEventListener(platform::KeyboardEvent::KEY_DOWN, lifetime_.guard([this](platform::Event& e) { onKey(e); })));
  stageListeners_.push_back(_stage.addEventListener(platform::Event::DEACTIVATE,
                                             lifetime_.guard([this](platform::Event&) { sound_util->muteSound(); })));
  stageListeners_.push_back(_stage.addEventListener(platform::Event::ACTIVATE,
                                             lifetime_.guard([this](platform::Event&) { sound_util->remuteSound(); })));

  busy_->reserve();
  RESTClient::setShell(std::make_shared<GameClientShell>(*this));

  // Set last, so code that runs during construction still finds null here.
  instance = this;
}

std::vector<SymbolUse> Game::symbolUses() {
  std::vector<SymbolUse> out(std::begin(kShellUses), std::end(kShellUses));
  for (auto uses : {item_page::symbolUses(), under_menu_ui::symbolUses(), up_menu_ui::symbolUses()})
    out.insert(out.end(), uses.begin(), uses.end());
#if CARDRPG_DEVELOPER_MENU
  for (const auto& use : debug_page::symbolUses()) out.push_back(use);
#endif
  return out;
}

Game::~Game() {
  // Ending the lifetime first silences the guarded callbacks before any member is destroyed. The
  // static hooks are then cleared, as they would otherwise outlast the shell.
  lifetime_.end();
  ModelManager::setProgressListener(nullptr);
  RESTClient::setShell(nullptr);
  // Leaves the pointer alone if another shell has taken it over in the meantime.
  if (instance == this) instance = nullptr;
}

bool Game::changeLock() const { return router_->changeLock(); }
const std::shared_ptr<platform::MovieClip>& Game::underMenu() const { return menus_->under(); }
under_menu_ui* Game::underMenuClass() const { return menus_->underClass(); }
loadingController* Game::loadingSlot() const { return busy_->busySlot(); }
loadingController* Game::barLoadingSlot() const { return busy_->barSlot(); }

// B. Staged start-up.

void Game::firstStep() {
  // Stopping the timer in its own tick makes it fire once; secondStep does the same.
  firstTimer_->stop();
  autoPageChange(Pages::initial_page);
  secondTimer_ = std::make_unique<platform::Timer>(START_DELAY_MS);
  secondTimer_->onTick(lifetime_.guard([this](int) { secondStep(); }));
  secondTimer_->start();
}

void Game::secondStep() {
  secondTimer_->stop();
  // Only iOS devices of generation 4 and newer count as recent; Android never does.
  bool recent = OSiOS::isiOS() && OSiOS::generation() >= OSiOS::GENERATION_4;
  TempStore::iPhoneIsNewerThan4s = recent;
  // True for recent iOS devices and for everything that is not iOS, so Android gets both strips
  // although recent is false there.
  if (recent || !OSiOS::isiOS()) {
    auto header = makeShellClip("ios7_header");
    // The strips lie outside the 960-high stage: the header starts 88 above its top edge and the
    // footer at its bottom edge. They are children of the shell itself, added after main_layer,
    // and so are drawn over it.
    header->setPosition(0, -88);
    addChild(header);
    auto footer = makeShellClip("ios7_footer");
    footer->setPosition(0, 960);
    addChild(footer);
  }
  loading();
}

void Game::loading() {
  Logger::passCheckPoint("Game.loading");
  // loading runs again on each retry, so the notifier of the previous attempt is replaced here.
  errorNotifier_ = std::make_unique<ErrorNotifier>(menu_layer, *this);
  ModelManager::setProgressListener([](double value, const std::string& text) {
    loadingController::update(value);
    loadingController::updateStatus(text);
  });
  ModelManager::init().then(
      lifetime_.guard([this](const ModelManager::CollectionList& classes) {
        Logger::passCheckPoint("Game.loading: updateComplete");
        try {
          // From here to the end of the try, a throw undoes the attempt: both handlers drop the
          // notification before the facade, the reverse of the order of making, and then report
          // the failure.
          facade_ = std::make_unique<dataController>(classes);
          // A place whose rows cannot be built is left out; only when none
          // is left is there nothing to play.
          if (!facade_->hasPlayablePlace()) throw platform::Error(dataController::NOTHING_PLAYABLE);
          staminaNotification_ = std::make_unique<StaminaNotification>();
          facade_->setShellHooks({[] {
                                    if (auto* n = StaminaNotification::instance()) n->deactivate();
                                  },
                                  [] { return PushNotificationAndroid::tokenId; },
                                  lifetime_.guard([this] { loadingStart(); }),
                                  lifetime_.guard([this] { loadingStop(); })});
          PushNotificationAndroid::tokenArrived = lifetime_.guard([this] {
            // The token can arrive after a failed load has dropped the facade, hence the check at
            // call time.
            if (facade_) facade_->pushTokenArrived().done();
          });
        } catch (const platform::Error& e) {
          staminaNotification_.reset();
          facade_.reset();
          loadFailed(e);
          return;
        } catch (const std::exception& e) {
          staminaNotification_.reset();
          facade_.reset();
          // Other exceptions are wrapped so that they take the same path as platform errors.
          loadFailed(platform::Error(e.what()));
          return;
        }
        loaded();
      }),
      lifetime_.guard([this](const platform::Error& e) { loadFailed(e); }));
}

void Game::loaded() {
  pollTimer_ = std::make_unique<platform::Timer>(POLL_MS);
  pollTimer_->onTick(lifetime_.guard([this](int) { pollTick(); }));
  pollTimer_->start();
}

void Game::loadFailed(const platform::Error& failure) {
  const std::string reason = failureText(failure);
  // Told before hideException is looked at, so the listener hears of failures that show no dialog
  // too.
  if (onLoadFailed) onLoadFailed(reason);
  if (hideException) {
    Logger::passCheckPoint("Game.loading: otherwise");
    Logger::log("Game", 0, "start-up load failed: " + reason);
    // The retry starts loading over from its first step, not from where it failed.
    loadingOut(lifetime_.guard([this] { loading(); }));
    return;
  }
  // Left to the developer: no dialog, start-up stays on the first-load page.
  Logger::log("Game", 0, "uncaught start-up failure: " + reason);
}

void Game::pollTick() {
  Logger::passCheckPoint("Game.contentsStart");
  // The indicator is taken down at each tick, even while a transition still holds the title page
  // back.
  busy_->stop();
  // The lock reads true when no transition runs. If the first-load page is still sliding in at the
  // ticks at 100 and 200 ms, the title page opens at 300 ms, and stopping the timer keeps it from
  // opening twice.
  if (router_->changeLock()) {
    pollTimer_->stop();
    autoPageChange(Pages::top_page);
  }
}

// C, D, E. Page requests.

void Game::autoPageChange(double num, const std::string& transition, const std::string& category) {
  // The router decides whether the request counts and records it; a refused one ends here.
  if (router_->request(num, category)) pageSetUp(num, transition, category);
}

void Game::goBackPrev() {
  // The router has already dropped the last record, so this goes to pageSetUp directly; passing
  // through request would record the address again.
  if (auto target = router_->back()) pageSetUp(target->num, "right", target->category);
}

std::optional<Game::Route> Game::getPrevPage() const {
  return router_->previous();
}

void Game::pageSetUp(double num, std::string_view transition, std::string_view category) {
  // Must come before enter below, which makes the new address the current one.
  if (router_->isCurrent(category, num)) return;
  // Taken while setup still holds the old page; addContents below brings in the new one.
  closer_ = setup->closeContents();
  menus_->highlightTab(category);
  router_->enter(category, num);
  menusFor(category);
  // The page "game" 4 is the one address that skips this call.
  if (!(category == "game" && num == 4)) sound_util->setSound();
  auto layer = newLayer("page_layer");
  contents_layer->addChild(layer);
  layers_.push_back(layer);
  // The facade is null for the first-load page, which is set up before the data has loaded.
  setup->addContents(facade_.get(), *layer, num, category);
  setup->openCheck();
  if (onPageSetUp) onPageSetUp({std::string(category), num});
  // The old page's closing and the new page's data loading are both handed over as callbacks, so
  // their timing is up to the page changer.
  changer_->changeEffect(transition, std::move(closer_), lifetime_.guard([this] { setup->dataLoad(); }));
  // A moved-from function is in an unspecified state, so the member is emptied explicitly.
  closer_ = nullptr;
}

// F. Menus.

void Game::menusFor(std::string_view category) {
  // When the menu bars report false, the music stays as it is.
  if (!menus_->showFor(category, facade_.get())) return;
  // Without a facade the name is empty.
  std::string music = facade_ ? facade_->currentPlaceObject().mainBgmClass : std::string();
  sound_util->setUpSoundByName(music, kPlaceMusicVolume);
}

void Game::outUpMenu() { menus_->outUp(); }
void Game::inUpMenu() { menus_->inUp(); }
void Game::outUnderMenu() { menus_->outUnder(); }
void Game::outUnderMenuWidthSound() {
  // With no bottom menu the sound is left alone too, not just the slide; the two methods after
  // this one that also touch the sound keep the same rule.
  if (!underMenu()) return;
  sound_util->setDownSound();
  menus_->outUnder();
}
void Game::outUnderMenuWidthStopSound() {
  if (!underMenu()) return;
  sound_util->stopSound();
  menus_->outUnder();
}
void Game::inUnderMenu() { menus_->inUnder(); }
void Game::inUnderMenuWithSoundReset() {
  if (!underMenu()) return;
  std::string music = facade_ ? facade_->currentPlaceObject().mainBgmClass : std::string();
  sound_util->setUpSoundByName(music);
  menus_->inUnder();
}

// The music channel.

void Game::changeSound(std::string_view name) {
  // The running music is stopped first; playSound starts a sound without this step.
  sound_util->stopSound();
  sound_util->DirectPlaySoundByName(name);
}
void Game::playSound(std::string_view name) { sound_util->DirectPlaySoundByName(name); }
void Game::stopSound() { sound_util->stopSound(); }
void Game::setUpSoundByName(std::string_view name, double maxVolume) { sound_util->setUpSoundByName(name, maxVolume); }

// G. Busy indicator, retry dialog and bar gauge.

void Game::loadingStart() {
  // The flag holds back new indicators only. loadingStop ignores it, so one already shown when
  // hideLoading is called can still be taken down.
  if (!disableLoading) busy_->start();
}

void Game::loadingStop() {
  busy_->stop();
}

void Game::loadingOut(std::function<void()> retry) {
  busy_->out(std::move(retry));
}

void Game::barLoadingStart() {
  busy_->barStart();
}

void Game::barLoadingStop() {
  busy_->barStop();
}

// The item box.

void Game::itemBoxOpen() {
  itemBoxClass->setLabel();
  platform::addTween(*itemBoxLayer, platform::TweenVars().to("x", 0).time(0.5).transition("linear"));
}

std::shared_ptr<void> Game::holdUnderDialog(const platform::DisplayObjectContainer& layer, bool dimmed) {
  // The shade is made late in the constructor; a call before that gets an empty handle and holds
  // nothing.
  return shade_ ? shade_->hold(layer, dimmed) : nullptr;
}

void Game::itemBoxClose() {
  platform::addTween(*itemBoxLayer, platform::TweenVars().to("x", kItemBoxRetracted).time(0.5).transition("linear"));
}

platform::Promise<bool> Game::ask(const std::string& question) {
  platform::Deferred<bool> answer;
  // Both callbacks carry a copy of the same deferred, so whichever button is tapped settles the
  // one promise returned below. The true asks for the second button.
  ErrorNotifier::showDialogAndCallBackByTap(
      question, true, [answer] { answer.resolve(true); }, [answer] { answer.resolve(false); });
  return answer.promise();
}

platform::Promise<void> Game::stoneUsed() {
  // Without an upper menu there is nothing to wait for, so callers get a promise that is already
  // resolved.
  if (!up_menu_class) return platform::Promise<void>::resolved();
  return up_menu_class->stoneUsed();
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
      // Cancels the system's own reaction to the back key, which on Android would leave the
      // application. The menu and search keys are just logged and keep their default.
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
