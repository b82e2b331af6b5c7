/*
 * Settles the switches and then refuses combinations that cannot work. Common is built first, and
 * the plain-named members copy its values through their default initializers, so the constructor's
 * body can test them all.
 */
#include "config/Production.h"

namespace qwd {

namespace {

// An absent setting means "server". An unlisted name throws while the members are still being
// initialized, before the checks in the constructor's body.
std::string source(const Settings& s, const char* name, bool zohoAllowed) {
  std::string value = s.text(name).value_or(Production::kServer);
  if (value == Production::kServer || value == Production::kLocal || (zohoAllowed && value == Production::kZoho))
    return value;
  throw s.errorFor(name, zohoAllowed ? "must be \"server\", \"local\" or \"zoho\"" : "must be \"server\" or \"local\"");
}

void require(const Settings& s, const std::string& value, const char* name, const char* because) {
  if (value.empty()) throw s.errorFor(name, std::string("is needed ") + because);
}

}  // namespace

Production::Production(const Settings& s)
    : Common(s),
      debugMode(s.flag("debugMode").value_or(false)),
      dataSource(source(s, "dataSource", true)),
      imageSource(source(s, "imageSource", false)),
      forceUpdate(s.flag("forceUpdate").value_or(false)),
      forceToRegister(s.flag("forceToRegister").value_or(false)),
      hideException(s.flag("hideException").value_or(true)),
      specifyUser(s.flag("specifyUser").value_or(false)) {
  // Settings that hold nothing fail here first: dataSource falls back to "server" while
  // endpointStatic is empty.
  if (dataSource == kServer) {
    require(s, endpointStatic, "endpointStatic", "when dataSource is \"server\"");
    require(s, wireKey, "wireKey", "when dataSource is \"server\"");
  }
  if (dataSource == kZoho) {
    require(s, zohoAuthToken, "zohoAuthToken", "when dataSource is \"zoho\"");
    require(s, zohoEndpointPrefix, "zohoEndpointPrefix", "when dataSource is \"zoho\"");
  }
  // Only an explicit "" gets here, since Common replaces an absent fixedUsername with its default.
  if (fixedUsername.empty()) throw s.errorFor("fixedUsername", "must not be empty");
  if (imageSource == kServer) require(s, baseUrl, "baseUrl", "when imageSource is \"server\"");
  // syncRemote is on unless switched off, so a file that only sets both sources to "local" still
  // needs endpoint and wireKey.
  if (syncRemote) {
    require(s, endpoint, "endpoint", "when syncRemote is on");
    require(s, wireKey, "wireKey", "when syncRemote is on");
  }
  if (specifyUser) {
    require(s, username, "username", "when specifyUser is on");
    require(s, password, "password", "when specifyUser is on");
  }
  // AES-128 takes the key's UTF-8 bytes as its 128 bits.
  if (!wireKey.empty() && wireKey.size() != 16) throw s.errorFor("wireKey", "must be 16 characters (16 bytes)");
}

}  // namespace qwd
