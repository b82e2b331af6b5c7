#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qwd {

class Settings;

// The web pages of the other tab, by role. Every address is a setting
// supplied with the build (its name below); the pages hold none of their own.
// Only https addresses are used: a setting that is missing or holds anything
// else leaves its role without an address, and its button shows nothing.
class EtcLinks {
 public:
  enum class Role {
    NewsList,
    Contact,
    ChatApp,    // the community-chat app's own link to the product's group
    ChatGroup,  // the community-chat web page of the same group
    BasicRules,
    HowToPlay,
    Story,
    Chronicle,
    CommercialTransactions,
    PaymentServices,
    TermsOfUse,
    PrivacyPolicy,
    Credits,
    DeviceChangeGuide,
    DeviceChangeNotes,
  };

  // The setting that names the address of `role`.
  static std::string_view settingName(Role role);
  // Every setting name of the roles, for the settings reader's list of keys.
  static std::span<const std::string_view> settingNames();

  // Takes the addresses from `settings`; a role whose setting is no https
  // address is logged (by name only) and keeps no address.
  static void configure(const Settings& settings);
  // The https address of `role`, or empty when none is configured.
  static const std::string& address(Role role);
  // Sets one address as `configure` would (tests and the command line).
  static void set(Role role, std::string_view address);
  // Forgets every address.
  static void reset();

  // Whether `address` is one the pages may open: https, no spaces or
  // control characters.
  static bool acceptable(std::string_view address);
  // The chat app's link may use the app's own scheme; it is checked against
  // the chat policy instead of https.
  static constexpr std::string_view CHAT_SCHEME = "nakamap";
};

}  // namespace qwd
