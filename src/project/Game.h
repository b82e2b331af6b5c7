#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/ModelManager.h"
#include "models/NoticeDialogMaker.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "utils/PageChangerShell.h"
#include "utils/pageChanger.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class BusyIndicators;
class DialogShade;
class ErrorNotifier;
class MenuBars;
class PageRouter;
class PushNotificationAndroid;
class StaminaNotification;
class contentsSetUp;
class dataController;
class debug_page;
class item_page;
class loadingController;
class soundUtil;
class under_menu_ui;
class up_menu_ui;

// The shell: the one container under the root that holds everything the
// user sees. It runs the staged start-up (first-load page, master data,
// facade, title page), is the entry of every page change (its router keeps
// the route history, the page trail and the change lock; the shell sets up
// menus, tap sound and page), slides the menu bars, owns the music channel,
// the indicator slots (busy indicator, retry dialog, bar gauge), the item
// box and, in debug mode, the developer menu. It swallows the back key
// and mutes the music while the application is in the background.
//
// Make it with std::make_shared and add it to the root; its timers, tweens
// and listeners end with it. All callbacks run on the event loop's thread.
class Game : public platform::Sprite,
             public PageShell,
             public PageChangerShell,
             public NoticeDialogMaker,
             public ChapterDownloadUi {
 public:
  using Route = PageRequests::Route;

  // The shell once constructed; null before and after it.
  static Game* instance;
  // On: a failed start-up load shows the retry dialog (a setting).
  static inline bool hideException = true;
  static constexpr bool EFFECTIVE_DEBUG = false;
  static constexpr int64_t START_DELAY_MS = 100;
  static constexpr int64_t POLL_MS = 100;
  // Told the address of every page set up, after its `openContents` (the
  // command line's headless run prints them). Runs on the event thread.
  static inline std::function<void(const Route&)> onPageSetUp;
  // Told the failure's text (with the address and status of a failed
  // download) each time a start-up load fails, before the retry dialog
  // opens (the headless run ends on it). Runs on the event thread.
  static inline std::function<void(const std::string&)> onLoadFailed;

  // Builds the shell on `stage` and starts the staged start-up: the
  // first-load page 100 ms later, the loading step 100 ms after that, the
  // title page at the first 100-ms poll tick after the facade is made at
  // which no transition runs.
  explicit Game(platform::Stage& stage);
  ~Game() override;

  double stageWidth = 640;
  double stageHeight = 960;
  platform::Stage& _stage;
  std::unique_ptr<soundUtil> sound_util;

  std::shared_ptr<platform::Sprite> main_layer;
  std::shared_ptr<platform::Sprite> contents_layer;
  std::shared_ptr<platform::Sprite> menu_layer;
  std::shared_ptr<platform::Sprite> sns_layer;
  // In debug mode (with the developer menu built in): the developer menu's
  // layer above the social layer, and above it the busy indicator's.
  std::shared_ptr<platform::Sprite> debugLayer;
  std::shared_ptr<platform::Sprite> busyLayer;
  std::shared_ptr<platform::Sprite> itemBoxLayer;

  std::unique_ptr<contentsSetUp> setup;
  std::vector<Route> routeQueue;
  std::shared_ptr<up_menu_ui> up_menu_class;
  std::shared_ptr<platform::MovieClip> upMenu;
  std::unique_ptr<item_page> itemBoxClass;
  bool disableLoading = false;

  // Requests a page. Ignored while a transition runs; an address outside the
  // registry is refused with a debug line and changes nothing. Otherwise the
  // address joins the page trail and the route history and the page is set
  // up (nothing opens when it is the page on screen).
  void autoPageChange(double num, const std::string& transition, const std::string& category) override;
  // The same request by page name (see Pages.h).
  using PageShell::autoPageChange;
  // Back one step: drops the last record of the route history and opens the
  // record now last with "right". Nothing while a transition runs or with
  // fewer than two records.
  void goBackPrev() override;
  // The second-to-last record of the route history, if any.
  std::optional<Route> getPrevPage() const override;
  // The common step of a page request and a back step.
  void pageSetUp(double num, std::string_view transition, std::string_view category);

  // Menu slides over 1 s (exponential ease-out); each acts only when its menu exists.
  void outUpMenu() override;
  void inUpMenu() override;
  void outUnderMenu() override;
  void inUnderMenu() override;
  void outUnderMenuWidthSound() override;
  void outUnderMenuWidthStopSound() override;
  void inUnderMenuWithSoundReset() override;

  // The music channel.
  void changeSound(std::string_view name) override;
  void playSound(std::string_view name) override;
  void stopSound() override;
  void setUpSoundByName(std::string_view name, double maxVolume) override;

  // Busy indicator, retry dialog and bar gauge.
  void loadingStart() override;
  void loadingStop() override;
  // Shows the retry dialog on the menu layer; its tap runs `retry` when given.
  void loadingOut(std::function<void()> retry = nullptr) override;
  void barLoadingStart() override;
  void barLoadingStop() override;
  void hideLoading() override { disableLoading = true; }
  void showLoading() override { disableLoading = false; }
  platform::DisplayObjectContainer& snsLayer() override { return *sns_layer; }
  // The next-chapter question: a two-button notice of the error notifier;
  // resolves true for yes, false for no.
  platform::Promise<bool> ask(const std::string& question) override;

  void itemBoxOpen() override;
  void itemBoxClose() override;
  std::shared_ptr<void> holdUnderDialog(const platform::DisplayObjectContainer& layer, bool dimmed) override;
  std::shared_ptr<platform::DisplayObjectContainer> menuLayer() override { return menu_layer; }
  platform::Promise<void> stoneUsed() override;
  // Removes the children of `container` one by one, always the first; the
  // container stays where it is.
  void deleteItem(platform::DisplayObjectContainer& container) override;
  // A dialog on `layer` that serves its page changes through this shell.
  std::shared_ptr<NoticeDialog> makeNoticeDialog(std::shared_ptr<platform::DisplayObjectContainer> layer) override;

  // The symbols the shell creates by name and those of the parts it holds
  // (the item box, the menu bars), with the children each reads.
  static std::vector<SymbolUse> symbolUses();

  // The facade, null until the master data has loaded.
  dataController* facade() const { return facade_.get(); }
  // The developer menu, null unless built in and in debug mode.
  debug_page* debugMenu() const { return debugClass_.get(); }
  // Whether no transition runs.
  bool changeLock() const;
  // The bottom menu's clip, null while a page of "up" is shown.
  const std::shared_ptr<platform::MovieClip>& underMenu() const;
  under_menu_ui* underMenuClass() const;
  // The page-layer list: the current layer, or old and new during a transition.
  const pageChanger::Layers& pageLayers() const { return layers_; }
  // The busy-indicator slot (null when empty) and the bar-gauge slot.
  loadingController* loadingSlot() const;
  loadingController* barLoadingSlot() const;

 private:
  void firstStep();
  void secondStep();
  void loading();
  void loaded();
  void loadFailed(const platform::Error& failure);
  void pollTick();
  void menusFor(std::string_view category);
  void onKey(platform::Event& e);

  pageChanger::Layers layers_;
  std::unique_ptr<pageChanger> changer_;
  std::function<void()> closer_;
  std::unique_ptr<PageRouter> router_;
  std::unique_ptr<BusyIndicators> busy_;
  std::unique_ptr<MenuBars> menus_;
  std::unique_ptr<DialogShade> shade_;
  std::unique_ptr<ErrorNotifier> errorNotifier_;
  std::unique_ptr<PushNotificationAndroid> push_;
  std::shared_ptr<platform::MovieClip> itemBoxPage_;
  std::shared_ptr<platform::MovieClip> debugPage_;
  // Shared, so that a build without the developer menu needs none of it.
  std::shared_ptr<debug_page> debugClass_;
  std::unique_ptr<dataController> facade_;
  // Made right after the facade; ends before it.
  std::unique_ptr<StaminaNotification> staminaNotification_;
  std::unique_ptr<platform::Timer> firstTimer_;
  std::unique_ptr<platform::Timer> secondTimer_;
  std::unique_ptr<platform::Timer> pollTimer_;
  std::vector<platform::Subscription> stageListeners_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
