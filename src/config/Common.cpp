/*
 * Fills the shared constants once, in the initializer list, from the settings. A setting that is
 * not supplied falls back to a default here and raises no error; Production, which derives from
 * this class, decides which empty values its switches cannot accept.
 */
#include "config/Common.h"

namespace qwd {

namespace {
// A setting that is absent and one given as "" both come out empty, so later checks treat them
// alike.
std::string textOr(const Settings& s, const char* name) { return s.text(name).value_or(""); }
}  // namespace

// Player changes go to the server unless the settings say otherwise.
Common::Common(const Settings& s)
    : _syncRemote(s.flag("syncRemote").value_or(true)),
      _endpoint(textOr(s, "endpoint")),
      _endpointStatic(textOr(s, "endpointStatic")),
      _baseUrl(textOr(s, "baseUrl")),
      _urlToAppStore(textOr(s, "urlToAppStore")),
      _urlToGooglePlay(textOr(s, "urlToGooglePlay")),
      _urlToStore(textOr(s, "urlToStore")),
      _urlToOfficialSite(textOr(s, "urlToOfficialSite")),
      _urlToLatestNews(textOr(s, "urlToLatestNews")),
      _urlToTermsOfUse(textOr(s, "urlToTermsOfUse")),
      _facebookAppId(textOr(s, "facebookAppId")),
      _zohoEndpointPrefix(textOr(s, "zohoEndpointPrefix")),
      _fixedUsername(s.text("fixedUsername").value_or(DEFAULT_FIXED_USERNAME)),
      _zohoAuthToken(textOr(s, "zohoAuthToken")),
      _wireKey(textOr(s, "wireKey")),
      _googlePlayLicenseKey(textOr(s, "googlePlayLicenseKey")),
      _username(textOr(s, "username")),
      _password(textOr(s, "password")),
      _facebookAppSecret(textOr(s, "facebookAppSecret")) {}

}  // namespace qwd
