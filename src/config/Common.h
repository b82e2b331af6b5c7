#pragma once

#include <string>

#include "config/Settings.h"

namespace qwd {

// The values every environment shares, under names that begin with "_".
// The version texts are part of the program; web addresses, tokens, keys
// and the fixed user come from the settings (empty when not supplied).
// Nothing changes once made.
class Common {
 public:
  explicit Common(const Settings& settings);
  virtual ~Common() = default;

  // The environment's name, for the debug output.
  virtual std::string name() const = 0;

  const std::string _appVersion = "3.2";
  const std::string _appDisplayVersion = "Ver 3.2.1";
  const bool _syncRemote;
  const std::string _endpoint;        // game-server API base: host + "/v1/"
  const std::string _endpointStatic;  // host + "/" + app version + "/collections/"
  const std::string _baseUrl;         // host + "/" + app version + "/resources/"
  const std::string _urlToAppStore;
  const std::string _urlToGooglePlay;
  const std::string _urlToStore;
  const std::string _urlToOfficialSite;
  const std::string _urlToLatestNews;
  const std::string _urlToTermsOfUse;
  const std::string _facebookAppId;
  // The online master-data database's CSV view base, ending in
  // "/api/csv/qwd-master/view/".
  const std::string _zohoEndpointPrefix;
  // The account id (and password) of the offline template user: 8
  // characters, DEFAULT_FIXED_USERNAME unless the settings name another.
  static constexpr const char* DEFAULT_FIXED_USERNAME = "offline1";
  const std::string _fixedUsername;
  // Secrets: never written to any output.
  const std::string _zohoAuthToken;
  const std::string _wireKey;
  const std::string _googlePlayLicenseKey;
  const std::string _username;
  const std::string _password;
  const std::string _facebookAppSecret;
};

}  // namespace qwd
