/*
 * Turns a settings file into a record of checked values and answers typed questions about it.
 * Settings::load reads the file under a size limit, parses it as JSON, and accepts each key only
 * if the table of known settings lists it with a matching kind. The accessors therefore find a
 * value of the listed kind or nothing, and report nothing as nullopt so that callers choose the
 * default. Whether the settings fit together is not checked here but in Production. The origin
 * text made at the start prefixes each SettingsError.
 */
#include "config/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/FileDescriptor.h"

namespace qwd {

namespace {

enum class Kind { Text, Flag, Number };

// A settings file is a handful of lines; anything larger is not one.
constexpr off_t kMaxSettingsBytes = 1024 * 1024;

struct Known {
  std::string_view name;
  Kind kind;
};

// The size must equal the number of entries. A larger one would compile, but the spare slots would
// have an empty name and Kind::Text, so a key "" would count as known.
constexpr std::array<Known, 46> kKnown = {{
    {"debugMode", Kind::Flag},          {"dataSource", Kind::Text},        {"imageSource", Kind::Text},
    {"forceUpdate", Kind::Flag},        {"forceToRegister", Kind::Flag},   {"endpoint", Kind::Text},
    {"hideException", Kind::Flag},      {"endpointStatic", Kind::Text},    {"baseUrl", Kind::Text},
    {"zohoAuthToken", Kind::Text},      {"urlToAppStore", Kind::Text},     {"urlToGooglePlay", Kind::Text},
    {"urlToStore", Kind::Text},         {"urlToOfficialSite", Kind::Text}, {"urlToLatestNews", Kind::Text},
    {"urlToTermsOfUse", Kind::Text},
    {"googlePlayLicenseKey", Kind::Text}, {"syncRemote", Kind::Flag},      {"specifyUser", Kind::Flag},
    {"username", Kind::Text},           {"password", Kind::Text},          {"facebookAppId", Kind::Text},
    {"facebookAppSecret", Kind::Text},  {"wireKey", Kind::Text},        {"zohoEndpointPrefix", Kind::Text},
    {"fixedUsername", Kind::Text},
    // The web pages of the other tab, by role.
    {"urlToNewsList", Kind::Text}, {"urlToContact", Kind::Text}, {"urlToChatApp", Kind::Text},
    {"urlToChatGroup", Kind::Text}, {"urlToBasicRules", Kind::Text}, {"urlToHowToPlay", Kind::Text},
    {"urlToStoryPage", Kind::Text}, {"urlToChronicle", Kind::Text}, {"urlToCommercialTransactions", Kind::Text},
    {"urlToPaymentServices", Kind::Text}, {"urlToPrivacyPolicy", Kind::Text}, {"urlToCredits", Kind::Text},
    {"urlToDeviceChangeGuide", Kind::Text}, {"urlToDeviceChangeNotes", Kind::Text},
    // A Facebook user's picture, "{id}" standing for the user's id.
    {"urlToFacebookPicture", Kind::Text},
    // The network's limits, lowered for tests of a slow network.
    {"transferMinBytesPerSecond", Kind::Number}, {"transferSlowStretchMs", Kind::Number},
    {"resourceIdleTimeoutMs", Kind::Number}, {"resourceTimeLimitMs", Kind::Number},
    {"requestTimeoutMs", Kind::Number},
}};

// A whole number from 1 to a day's milliseconds (or a rate in bytes).
constexpr int64_t kMaxNumber = 86400000;

// The pointer refers to the constant table and stays valid; null means the name is not a setting.
const Known* known(std::string_view name) {
  for (const Known& k : kKnown)
    if (k.name == name) return &k;
  return nullptr;
}

// Adds quotes but escapes nothing, so text taken from outside goes through printableText first.
std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

// The whole file, read only when it is a regular file of at most
// kMaxSettingsBytes; a FIFO or device in its place is never opened for
// reading. Throws SettingsError.
std::string readWhole(const std::filesystem::path& file, const std::string& origin) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; O_NOCTTY keeps a terminal
  // from becoming the process's controlling one.
  platform::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) throw SettingsError(origin + ": cannot be read: " + std::strerror(errno));
  // Asking the open descriptor rather than the path means the file tested is the very one read
  // below.
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw SettingsError(origin + ": cannot be read: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw SettingsError(origin + ": cannot be read: it is a directory");
  if (!S_ISREG(st.st_mode)) throw SettingsError(origin + ": cannot be read: it is not a regular file");
  // A file of exactly 1048576 bytes still passes.
  if (st.st_size > kMaxSettingsBytes)
    throw SettingsError(origin + ": cannot be read: it is larger than " + std::to_string(kMaxSettingsBytes) + " bytes");
  std::string out;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    // A signal interrupted the read before any data came; this is no fault of the file, so try
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SettingsError(origin + ": cannot be read: " + std::strerror(errno));
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // The file can grow after fstat, so the limit is applied again to what was really read; the
    // text overshoots it by at most one buffer.
    if (out.size() > static_cast<size_t>(kMaxSettingsBytes))
      throw SettingsError(origin + ": cannot be read: it is larger than " + std::to_string(kMaxSettingsBytes) + " bytes");
  }
  return out;
}

}  // namespace

// syncRemote has to be set to false here, because Common takes an absent one as true.
Settings Settings::offlineDefault() {
  return Settings("the embedded offline default",
                  platform::Record{{"dataSource", "local"}, {"imageSource", "local"}, {"syncRemote", false}});
}

Settings Settings::load(const std::filesystem::path& file) {
  // The path is escaped once here, as the origin is repeated in every later message.
  const std::string origin = "settings file " + inQuotes(platform::printableText(file.string()));
  const std::string text = readWhole(file, origin);

  // The reader's own messages quote the text around a fault, which may be a
  // secret; only the position is reported. Any other failure of the reader
  // (a number too large for it) is a bad file too, never a crash.
  nlohmann::json json;
  // The handlers run from specific to general: the last one names the base class of the other two
  // and would hide them if it came first.
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw SettingsError(origin + ": is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::out_of_range&) {
    throw SettingsError(origin + ": is not valid JSON (a number is out of range)");
  } catch (const nlohmann::json::exception&) {
    throw SettingsError(origin + ": is not valid JSON");
  }
  if (!json.is_object()) throw SettingsError(origin + ": must hold one JSON object of settings");

  platform::Record values;
  // The library's object is sorted by key, so of several faulty settings the first by name is
  // reported, not the first in the file. Of a repeated key only the last value remains.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& name = it.key();
    const Known* k = known(name);
    if (!k) throw SettingsError(origin + ": setting " + inQuotes(platform::printableText(name)) + " is unknown");
    if (k->kind == Kind::Text) {
      // A JSON null is refused here like any other wrong kind; leaving a setting out is the only
      // way to not supply it.
      if (!it->is_string()) throw SettingsError(origin + ": setting " + inQuotes(name) + " must be a text");
      values.set(name, it->get<std::string>());
    } else if (k->kind == Kind::Number) {
      // A number written with a fraction or exponent passes if its value is whole: 5000.0 and 5e3
      // are taken as 5000, while 0.5 is refused.
      const bool whole = it->is_number_integer() || (it->is_number_float() && std::floor(it->get<double>()) == it->get<double>());
      const double n = whole ? it->get<double>() : 0;
      if (!whole || n < 1 || n > static_cast<double>(kMaxNumber))
        throw SettingsError(origin + ": setting " + inQuotes(name) + " must be a whole number from 1 to " +
                            std::to_string(kMaxNumber));
      // Kept as a double, which holds every whole number up to kMaxNumber exactly, so the cast in
      // number() loses nothing.
      values.set(name, n);
    } else {
      if (!it->is_boolean()) throw SettingsError(origin + ": setting " + inQuotes(name) + " must be true or false");
      values.set(name, it->get<bool>());
    }
  }
  return Settings(origin, std::move(values));
}

std::optional<std::string> Settings::text(std::string_view name) const {
  const platform::Value& v = values_.get(name);
  if (v.isAbsent()) return std::nullopt;
  return v.asText();
}

std::optional<int64_t> Settings::number(std::string_view name) const {
  const platform::Value& v = values_.get(name);
  if (v.isAbsent()) return std::nullopt;
  return static_cast<int64_t>(v.asNumber());
}

std::optional<bool> Settings::flag(std::string_view name) const {
  const platform::Value& v = values_.get(name);
  if (v.isAbsent()) return std::nullopt;
  return v.asFlag();
}

// Returns the error instead of throwing it, so the caller's throw stays visible. The message holds
// the setting's name and the problem, and the value is left out.
SettingsError Settings::errorFor(std::string_view setting, std::string_view problem) const {
  return SettingsError(origin_ + ": setting " + inQuotes(setting) + " " + std::string(problem));
}

}  // namespace qwd
