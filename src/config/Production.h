#pragma once

#include <string>

#include "config/Common.h"

namespace qwd {

// The environment of the client (the only one): the shared values of
// `Common` restated under their plain names, and its own switches.
//
// Its values are those of the released game (data and pictures from the
// server, player changes sent to the server, debug mode off), except where
// the settings name another value. The embedded offline default
// (`Settings::offlineDefault`, used when no settings file is given) is this
// same environment with dataSource "local", imageSource "local" and
// syncRemote off, so that the client runs without any endpoint or secret.
//
// The constructor checks that the settings the switches need are present
// (the static content base and the wire key when collections come from the
// server, and so on) and throws SettingsError naming the one missing.
class Production final : public Common {
 public:
  explicit Production(const Settings& settings);

  std::string name() const override { return "Production"; }

  // Source names (`SERVER`, `LOCAL`, `ZOHO` of `Source`).
  static constexpr const char* kServer = "server";
  static constexpr const char* kLocal = "local";
  static constexpr const char* kZoho = "zoho";

  const bool debugMode;
  const std::string dataSource;   // "server", "local" or "zoho"
  const std::string imageSource;  // "server" or "local"
  const bool forceUpdate;
  const bool forceToRegister;
  const std::string endpoint = _endpoint;
  const bool hideException;
  const std::string appVersion = _appVersion;
  const std::string appDisplayVersion = _appDisplayVersion;
  const std::string endpointStatic = _endpointStatic;
  const std::string baseUrl = _baseUrl;
  const std::string zohoAuthToken = _zohoAuthToken;
  const std::string urlToAppStore = _urlToAppStore;
  const std::string urlToGooglePlay = _urlToGooglePlay;
  const std::string urlToStore = _urlToStore;
  const std::string urlToOfficialSite = _urlToOfficialSite;
  const std::string urlToLatestNews = _urlToLatestNews;
  const std::string urlToTermsOfUse = _urlToTermsOfUse;
  const std::string googlePlayLicenseKey = _googlePlayLicenseKey;
  const bool syncRemote = _syncRemote;
  const bool specifyUser;
  const std::string username = _username;
  const std::string password = _password;
  const std::string facebookAppId = _facebookAppId;
  const std::string zohoEndpointPrefix = _zohoEndpointPrefix;
  const std::string fixedUsername = _fixedUsername;
  const std::string facebookAppSecret = _facebookAppSecret;
  // The 16-character key of the wire cipher.
  const std::string wireKey = _wireKey;
};

}  // namespace qwd
