#pragma once

#include <string>
#include <string_view>

namespace qwd {

class Production;
class Settings;

// The texts and addresses of the invitations: the LINE message and the
// e-mail carrying the player's invitation ID with the download links, the
// addresses that open them in LINE and in the mail program, and the address
// of a Facebook user's picture. Every part taken from the player or the
// settings is percent-encoded (UTF-8) where it goes into an address.
class InviteLinks {
 public:
  static constexpr const char* MAIL_SUBJECT = "iPhone/Android用無料ゲームアプリ「QUELLWIND」のご案内";
  static constexpr const char* APP_NAME = "QUELLWIND";
  // Where a setting's picture address holds the Facebook user's id.
  static constexpr const char* ID_MARK = "{id}";

  // The links of the settings: the app's store pages and the official site,
  // and the picture address with ID_MARK.
  static inline std::string urlToAppStore;
  static inline std::string urlToGooglePlay;
  static inline std::string urlToOfficialSite;
  static inline std::string urlToFacebookPicture;
  static void configure(const Production& environment, const Settings& settings);

  static std::string lineMessage(std::string_view invitationId);
  static std::string mailBody(std::string_view invitationId);

  // "line://msg/text/" and the message.
  static std::string lineAddress(std::string_view message);
  // "mailto:" with the recipient (its "@" kept), then "?subject=" and "&body=".
  static std::string mailAddress(std::string_view recipient, std::string_view subject, std::string_view body);
  // Hands a LINE or mailto address to the URL opener; false (logged) when
  // it could not be handed over.
  static bool open(const std::string& address);

  // The picture address of the settings with the id in place of ID_MARK;
  // empty when the setting is not an https address with the mark.
  static std::string pictureAddress(std::string_view facebookId);
};

}  // namespace qwd
