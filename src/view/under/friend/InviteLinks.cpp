/*
 * Builds the invitation texts and the addresses that carry them from links held in static strings.
 * configure() has to run first: until then the links are empty, the texts lack them and
 * pictureAddress() returns nothing. lineMessage() and mailBody() return plain text, which
 * lineAddress() and mailAddress() encode, so it must not be encoded beforehand.
 */
#include "view/under/friend/InviteLinks.h"

#include "config/Production.h"
#include "config/Settings.h"
#include "connector/Logger.h"
#include "platform/device/Devices.h"
#include "platform/device/UrlPolicy.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

namespace {
constexpr const char* kSpace = "\u3000";  // the ideographic space
using platform::UrlEncoding;
}  // namespace

void InviteLinks::configure(const Production& e, const Settings& settings) {
  urlToAppStore = e.urlToAppStore;
  urlToGooglePlay = e.urlToGooglePlay;
  urlToOfficialSite = e.urlToOfficialSite;
  // An absent setting becomes an empty pattern, for which pictureAddress() returns an empty
  // string.
  urlToFacebookPicture = settings.text("urlToFacebookPicture").value_or("");
}

std::string InviteLinks::lineMessage(std::string_view id) {
  return "※ご友人からゲームの招待メッセージが届いています! この招待IDを入れてゲーム（基本無料）をスタートすると魔石を10個(1000円分相当)をプレゼント！▼招待ID:" +
         std::string(id) + "▼アプリのダウンロードはコチラ" + kSpace + "→ iPhone " + urlToAppStore + " Android " +
         urlToGooglePlay;
}

std::string InviteLinks::mailBody(std::string_view id) {
  return std::string("※ご友人からゲームの招待メッセージが届いています!") + kSpace +
         "今なら添付された招待IDを入れて入力すると魔石10個(1000円分相当)がもらえるキャンペーン中実施中!" + kSpace +
         "▼招待ID:" + std::string(id) + kSpace + "▼アプリのダウンロードはコチラ" + kSpace + "→ iPhone " + urlToAppStore +
         " Android " + urlToGooglePlay + " ・ゲームの内容に関してはこちらのサイトでご確認いただけます! → " +
         urlToOfficialSite;
}

std::string InviteLinks::lineAddress(std::string_view message) {
  return "line://msg/text/" + UrlEncoding::encodeComponent(message);
}

std::string InviteLinks::mailAddress(std::string_view recipient, std::string_view subject, std::string_view body) {
  std::string to;
  // Encodes the pieces between the "@" signs and puts the signs back: "a+b@c" gives "a%2Bb@c".
  // Without an "@" the first pass takes the whole text and ends the loop.
  for (size_t start = 0;;) {
    const size_t at = recipient.find('@', start);
    to += UrlEncoding::encodeComponent(recipient.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    to += '@';
    start = at + 1;
  }
  return "mailto:" + to + "?subject=" + UrlEncoding::encodeComponent(subject) +
         "&body=" + UrlEncoding::encodeComponent(body);
}

bool InviteLinks::open(const std::string& address) {
  static const platform::UrlPolicy policy{"line", "mailto"};
  if (platform::Devices::urls().open(address, policy)) return true;
  Logger::log("InviteLinks", 1, "the invitation could not be handed to " + platform::UrlPolicy::schemeOf(address).value_or("?"));
  return false;
}

std::string InviteLinks::pictureAddress(std::string_view facebookId) {
  const std::string& pattern = urlToFacebookPicture;
  const size_t mark = pattern.find(ID_MARK);
  // An empty id is refused too, as it would leave a gap in the address.
  if (mark == std::string::npos || facebookId.empty() || platform::UrlPolicy::schemeOf(pattern) != "https") return {};
  std::string address = pattern;
  // Only the first mark is replaced. Encoding keeps a "/" or "?" in the id from changing the
  // structure of the address.
  address.replace(mark, std::string_view(ID_MARK).size(), UrlEncoding::encodeComponent(facebookId));
  // The finished address is checked as well, since the id is now part of it.
  if (!platform::UrlPolicy::web().allows(address)) return {};
  return address;
}

}  // namespace qwd
