/*
 * Keeps one checked address per role in a table shared by the whole program. `configure` passes
 * the settings through `set`, which stores an address that meets its role's policy and an empty
 * string otherwise, so `address` can hand out the slot without checking again. Before anything is
 * set, `address` gives empty strings.
 */
#include "view/under/etc/EtcLinks.h"

#include <array>

#include "config/Settings.h"
#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"

namespace qwd {

namespace {

// Relies on DeviceChangeNotes being the last role; one added after it would fall outside the
// tables.
constexpr size_t kRoles = static_cast<size_t>(EtcLinks::Role::DeviceChangeNotes) + 1;

// Indexed by role, so the order must match the enum.
constexpr std::array<std::string_view, kRoles> kSettings = {
    "urlToNewsList",       "urlToContact",     "urlToChatApp",      "urlToChatGroup",
    "urlToBasicRules",     "urlToHowToPlay",   "urlToStoryPage",    "urlToChronicle",
    "urlToCommercialTransactions", "urlToPaymentServices", "urlToTermsOfUse", "urlToPrivacyPolicy",
    "urlToCredits",        "urlToDeviceChangeGuide", "urlToDeviceChangeNotes",
};

std::array<std::string, kRoles>& addresses() {
  static std::array<std::string, kRoles> a;
  return a;
}

const platform::UrlPolicy& chatPolicy() {
  static const platform::UrlPolicy policy{EtcLinks::CHAT_SCHEME};
  return policy;
}

}  // namespace

std::string_view EtcLinks::settingName(Role role) { return kSettings[static_cast<size_t>(role)]; }

std::span<const std::string_view> EtcLinks::settingNames() { return kSettings; }

bool EtcLinks::acceptable(std::string_view address) {
  return address.size() > 8 && platform::UrlPolicy::schemeOf(address) == "https" && platform::UrlPolicy::web().allows(address);
}

void EtcLinks::set(Role role, std::string_view address) {
  const bool ok = role == Role::ChatApp ? chatPolicy().allows(address) : acceptable(address);
  if (!ok && !address.empty())
    platform::logLine("EtcLinks: the setting " + std::string(settingName(role)) + " is no address the pages open");
  // A refused value also wipes the role's earlier address.
  addresses()[static_cast<size_t>(role)] = ok ? std::string(address) : std::string();
}

void EtcLinks::configure(const Settings& settings) {
  for (size_t i = 0; i < kRoles; ++i) set(static_cast<Role>(i), settings.text(kSettings[i]).value_or(""));
}

const std::string& EtcLinks::address(Role role) { return addresses()[static_cast<size_t>(role)]; }

void EtcLinks::reset() {
  for (auto& a : addresses()) a.clear();
}

}  // namespace qwd
