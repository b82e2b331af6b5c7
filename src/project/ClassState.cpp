/*
 * Returns static state across the client to its starting values in one flat sequence, partly by
 * direct assignment and partly through the classes' own reset functions. It is the counterpart of
 * Configurator::init, which fills many of the same fields. A new static field needs a line here or
 * in its class's reset function, or its value carries over into the next run. An exception from
 * one step would leave the later ones undone.
 */
#include "project/ClassState.h"

#include "connector/Utils.h"
#include "controllers/PushNotificationAndroid.h"
#include "models/ErrorNotifier.h"
#include "models/Field.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/consts/GuidUrl.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/dynamics/User.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RESTClientZoho.h"
#include "models/io/RemoteStore.h"
#include "models/io/RemoteStoreDummy.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/Animation.h"
#include "models/statics/Fortune.h"
#include "models/statics/Growth.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/InitialUser.h"
#include "models/statics/Lot.h"
#include "models/statics/SignedInPlayer.h"
#include "models/statics/Source.h"
#include "movies/DecorationRandom.h"
#include "platform/core/Log.h"
#include "platform/core/Promise.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SeededRandom.h"
#include "platform/display/Library.h"
#include "platform/media/ImageDecoder.h"
#include "platform/store/DataDirectory.h"
#include "project/Configurator.h"
#include "project/Game.h"
#include "utils/Calendar.h"
#include "utils/loadingController.h"
#include "view/setup/contentsSetUp.h"
#include "view/up/initial_page.h"
#include "view/under/my_game.h"
#include "view/under/etc/EtcLinks.h"
#include "view/under/friend/InviteLinks.h"
#include "view/under/game/game_training_room.h"
#include "view/under/shop/point_shop_android.h"
#include "view/up/regist_page.h"
#include "view/up/top_page.h"
#include "view/under/tutorial/util/CommentTicker.h"
#include "view/under/tutorial/TutorialShell.h"

namespace qwd {

void ClassState::resetAll() {
  // The store first: it writes out into the data directory it was opened in.
  LocalKVS::close();
  platform::DataDirectory::setRoot("");
  platform::Library::instance().clear();
  platform::ImageDecoder::resetClassState();
  platform::RandomSource::useMachine();
  platform::SeededRandom::resetShared();
  // Empty functions replace the installed handlers, which also releases whatever their closures
  // captured. Later steps therefore no longer log to the previous run's sink.
  platform::setLogSink({});
  platform::setUnhandledRejectionHandler({});

  // The shell and what it set up.
  Game::instance = nullptr;
  // This switch starts as true, unlike the top_page switches below, which go back to false.
  Game::hideException = true;
  Game::onPageSetUp = nullptr;
  Game::onLoadFailed = nullptr;
  // Drops only the stored Production object. The values that init copied out of it stay in their
  // receivers, which is why those are reset one by one below.
  Configurator::resetEnvironment();
  // The factories are cleared entry by entry, for every index of each category's table; the tables
  // themselves keep their size.
  for (const auto& category : contentsSetUp::categories())
    for (size_t num = 0; num < contentsSetUp::table(category).size(); ++num)
      contentsSetUp::setControllerFactory(category, static_cast<int>(num), nullptr);
  dataController::resetClassState();
  ErrorNotifier::instance = nullptr;
  ErrorNotifier::urlToStore.clear();
  loadingController::instance = nullptr;
  loadingController::gaugeType.clear();
  top_page::forceToRegister = false;
  top_page::specifyUser = false;
  top_page::username.clear();
  top_page::password.clear();
  top_page::newsFeed.clear();
  initial_page::appDisplayVersion.clear();
  PushNotificationAndroid::SENDER_ID.clear();
  PushNotificationAndroid::tokenId.reset();
  PushNotificationAndroid::tokenArrived = nullptr;
  // NaN compares unequal to everything, itself included, so code testing for this cleared value
  // needs std::isnan and not ==.
  Utils::weekDayForDebug = kNaN;
  DecorationRandom::resetClassState();
  Calendar::resetClassState();

  // The player and the run.
  Me::resetClassState();
  User::resetClassState();
  Message::resetClassState();
  SignedInPlayer::setCurrent({});
  TempStore::resetClassState();

  // Master data, its sources and the server.
  ModelManager::resetClassState();
  Growth::expCeilOfEachLevel.clear();
  Growth::arrayOfExpDiff.clear();
  GrowthOfUser::expCeilOfEachLevel.clear();
  Lot::resetChooser();
  Fortune::seedChoosers(kNaN);
  Animation::setNotice(nullptr);
  // Configurator::init writes this field outside its step table, as it does the terms-of-use, news
  // and invitation addresses, so the table alone is no full list of what must be cleared.
  InitialUser::fixedUsername.clear();
  InitialUser::setWorldSource(nullptr);
  GuidUrl::colosseoPageUrlArray = {};
  RESTClient::resetClassState();
  RESTClientRails::resetClassState();
  RESTClientZoho::resetClassState();
  RESTClientDummy::resetClassState();
  RemoteStore::imageSource = Source::SERVER;
  RemoteStoreImpl::baseUrl.clear();
  // Settings can override both limits through resourceIdleTimeoutMs and resourceTimeLimitMs, so
  // they return to the class constants and not to zero.
  RemoteStoreImpl::idleTimeoutMs = RemoteStoreImpl::TIMEOUT_MS;
  RemoteStoreImpl::timeLimitMs = RemoteStoreImpl::TIME_LIMIT_MS;
  RemoteStoreDummy::resetClassState();
  // Without this, a key set by an earlier init would remain in the cipher until the next init
  // replaced or cleared it.
  Crypt::clearKey();

  regist_page::urlToTermsOfUse.clear();
  my_game::urlToLatestNews.clear();
  InviteLinks::urlToAppStore.clear();
  InviteLinks::urlToGooglePlay.clear();
  InviteLinks::urlToOfficialSite.clear();
  InviteLinks::urlToFacebookPicture.clear();
  game_training_room::urlToTrainingGuide.clear();
  game_training_room::urlToSpecialRewards.clear();
  point_shop_android::googlePlayLicenseKey.clear();
  // Undoes EtcLinks::configure, which init runs with the settings.
  EtcLinks::reset();
  // The tutorial's shared typewriter.
  CommentTicker::resetClassState();
  TutorialShell::resetClassState();
}

}  // namespace qwd
