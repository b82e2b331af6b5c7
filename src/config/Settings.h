#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/Value.h"

namespace qwd {

// A settings file that is missing, unreadable, malformed, or holds a setting
// of the wrong kind. The message names the file and, where one is at fault,
// the setting; it never carries a setting's value.
class SettingsError : public platform::Error {
 public:
  using platform::Error::Error;
};

// The settings supplied with the build or named at run time: web addresses,
// tokens, keys, the fixed user, and switches that replace the environment's
// values. A settings file is one JSON object whose keys are setting names:
//
//   texts: endpoint, endpointStatic, baseUrl, zohoAuthToken,
//          zohoEndpointPrefix, wireKey, urlToAppStore, urlToGooglePlay,
//          urlToStore, urlToOfficialSite, urlToLatestNews, urlToTermsOfUse,
//          googlePlayLicenseKey, username, password, fixedUsername,
//          facebookAppId, facebookAppSecret, dataSource, imageSource,
//          urlToFacebookPicture (an invited user's picture, "{id}" for the id),
//          and the other tab's pages: urlToNewsList, urlToContact,
//          urlToChatApp, urlToChatGroup, urlToBasicRules, urlToHowToPlay,
//          urlToStoryPage, urlToChronicle, urlToCommercialTransactions,
//          urlToPaymentServices, urlToPrivacyPolicy, urlToCredits,
//          urlToDeviceChangeGuide, urlToDeviceChangeNotes
//   flags: debugMode, forceUpdate, forceToRegister, hideException,
//          syncRemote, specifyUser
//   whole numbers (1 to 86400000): the network's limits,
//          transferMinBytesPerSecond and transferSlowStretchMs (the HTTP
//          client's minimum rate), resourceIdleTimeoutMs and
//          resourceTimeLimitMs (a picture's or animation's download),
//          requestTimeoutMs (a player call's or a collection's reply)
//
// Every key is optional; an unknown key is refused, so that a misspelt
// setting cannot pass unnoticed. The values are never written to any output.
class Settings {
 public:
  // The embedded default: the client runs offline (master data and pictures
  // from local files, player changes applied locally), with no endpoints and
  // no secrets.
  static Settings offlineDefault();

  // Reads a settings file: a regular file of at most 1 MB (anything else in
  // its place is refused without being read). Throws SettingsError for every
  // fault of the file; names it echoes have their control bytes escaped.
  static Settings load(const std::filesystem::path& file);

  // The value of a setting the file holds; nullopt when it holds none.
  // Asking a text setting as a flag (or the reverse) throws platform::Error.
  std::optional<std::string> text(std::string_view name) const;
  std::optional<bool> flag(std::string_view name) const;
  // The same for a whole-number setting.
  std::optional<int64_t> number(std::string_view name) const;

  // Where the settings come from: "settings file \"<path>\"" or the name of
  // the embedded default. Error messages start with it.
  const std::string& origin() const { return origin_; }

  // A SettingsError naming this origin and the setting.
  SettingsError errorFor(std::string_view setting, std::string_view problem) const;

 private:
  Settings(std::string origin, platform::Record values) : origin_(std::move(origin)), values_(std::move(values)) {}

  std::string origin_;
  platform::Record values_;
};

}  // namespace qwd
