#include "project/Configurator.h"

#include <memory>

#include "connector/Logger.h"
#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/io/Crypt.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RESTClientZoho.h"
#include "models/io/RemoteStore.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/InitialUser.h"
#include "project/Game.h"
#include "view/up/initial_page.h"
#include "view/under/my_game.h"
#include "view/under/etc/EtcLinks.h"
#include "view/under/friend/InviteLinks.h"
#include "view/up/regist_page.h"
#include "view/up/top_page.h"
#include "project/ConfiguratorAndroid.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

namespace {

std::unique_ptr<const Production>& environment() {
  static std::unique_ptr<const Production> env;
  return env;
}

std::string flagText(bool b) { return b ? "true" : "false"; }

// The copy order of start-up. A row without `copy` names a receiver that
// this client does not have: the setting is read and shown, and nothing is
// copied.
constexpr Configurator::CopyStep kSteps[] = {
    {"debugMode", "TempStore.debugMode", [](const Production& e) { TempStore::debugMode = e.debugMode; },
     [](const Production& e) { return flagText(e.debugMode); }},
    {"forceUpdate", "ModelManager.forceUpdate", [](const Production& e) { ModelManager::forceUpdate = e.forceUpdate; }, [](const Production& e) { return flagText(e.forceUpdate); }},
    {"forceToRegister", "top_page.forceToRegister", [](const Production& e) { top_page::forceToRegister = e.forceToRegister; },
     [](const Production& e) { return flagText(e.forceToRegister); }},
    {"endpoint", "RESTClientRails.endpoint", [](const Production& e) { RESTClientRails::endpoint = e.endpoint; }, [](const Production& e) { return e.endpoint; }},
    {"dataSource", "ModelManager.dataSource", [](const Production& e) { ModelManager::dataSource = e.dataSource; }, [](const Production& e) { return e.dataSource; }},
    {"imageSource", "RemoteStore.imageSource", [](const Production& e) { RemoteStore::imageSource = e.imageSource; }, [](const Production& e) { return e.imageSource; }},
    {"hideException", "Game.hideException", [](const Production& e) { Game::hideException = e.hideException; }, [](const Production& e) { return flagText(e.hideException); }},
    {"appVersion", "RESTClientRails.appVersion", [](const Production& e) { RESTClientRails::appVersion = e.appVersion; }, [](const Production& e) { return e.appVersion; }},
    {"appDisplayVersion", "initial_page.appDisplayVersion", [](const Production& e) { initial_page::appDisplayVersion = e.appDisplayVersion; },
     [](const Production& e) { return e.appDisplayVersion; }},
    {"endpointStatic", "RESTClientRails.endpointStatic",
     [](const Production& e) { RESTClientRails::endpointStatic = e.endpointStatic; }, [](const Production& e) { return e.endpointStatic; }},
    {"baseUrl", "RemoteStoreImpl.baseUrl", [](const Production& e) { RemoteStoreImpl::baseUrl = e.baseUrl; }, [](const Production& e) { return e.baseUrl; }},
    {"zohoAuthToken", "RESTClientZoho.zohoAuthToken",
     [](const Production& e) { RESTClientZoho::zohoAuthToken = e.zohoAuthToken; }, nullptr},
    {"urlToStore", "ErrorNotifier.urlToStore", [](const Production& e) { ErrorNotifier::urlToStore = e.urlToStore; }, [](const Production& e) { return e.urlToStore; }},
    {"syncRemote", "ModelManager.syncRemote", [](const Production& e) { ModelManager::syncRemote = e.syncRemote; }, [](const Production& e) { return flagText(e.syncRemote); }},
    {"specifyUser", "top_page.specifyUser", [](const Production& e) { top_page::specifyUser = e.specifyUser; }, [](const Production& e) { return flagText(e.specifyUser); }},
    {"username", "top_page.username", [](const Production& e) { top_page::username = e.username; }, nullptr},
    {"password", "top_page.password", [](const Production& e) { top_page::password = e.password; }, nullptr},
};

}  // namespace

void Configurator::init(const Settings& settings) {
  auto env = std::make_unique<const Production>(settings);
  environment() = std::move(env);
  const Production& e = *environment();
  Logger::log("Configurator", 0, "environment " + e.name() + " from " + settings.origin());
  ConfiguratorAndroid::init(e);
  for (const CopyStep& step : kSteps) {
    if (!step.copy) continue;
    step.copy(e);
    // A base may carry a user name and password before its host: never shown.
    if (step.show)
      Logger::log("Configurator", 0,
                  std::string(step.setting) + " = " + platform::UrlEncoding::maskUserinfo(step.show(e)));
  }
  // Settings with no step of their own in the start-up order, unlogged: the
  // development database's address and the offline template's account.
  RESTClientZoho::endpointPrefix = e.zohoEndpointPrefix;
  InitialUser::fixedUsername = e.fixedUsername;
  // The terms-of-use address is no step of the table either: the
  // registration page shows it.
  regist_page::urlToTermsOfUse = e.urlToTermsOfUse;
  // The title page's news ticker reads the latest-news feed.
  top_page::newsFeed = e.urlToLatestNews;
  my_game::urlToLatestNews = e.urlToLatestNews;
  // The other tab's web pages, by role.
  EtcLinks::configure(settings);
  // The invitations' links and the invited user's picture address.
  InviteLinks::configure(e, settings);
  // The downloads' and calls' time-outs, for a slow network's tests.
  RemoteStoreImpl::idleTimeoutMs = settings.number("resourceIdleTimeoutMs").value_or(RemoteStoreImpl::TIMEOUT_MS);
  RemoteStoreImpl::timeLimitMs = settings.number("resourceTimeLimitMs").value_or(RemoteStoreImpl::TIME_LIMIT_MS);
  RESTClientRails::timeoutMs = settings.number("requestTimeoutMs").value_or(RESTClientRails::TIMEOUT_MS);
  // The wire key is no step of the table: it goes to the cipher, unlogged.
  if (e.wireKey.empty()) Crypt::clearKey();
  else Crypt::setKey(e.wireKey);
}

const Production& Configurator::envConfig() {
  if (!environment()) throw platform::Error("Configurator.envConfig: Configurator.init has not run");
  return *environment();
}

void Configurator::resetEnvironment() { environment().reset(); }

std::span<const Configurator::CopyStep> Configurator::copySteps() { return kSteps; }

}  // namespace qwd
