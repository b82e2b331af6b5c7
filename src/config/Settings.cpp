#include "config/Settings.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace qwd {

namespace {

enum class Kind { Text, Flag };

struct Known {
  std::string_view name;
  Kind kind;
};

constexpr std::array<Known, 23> kKnown = {{
    {"debugMode", Kind::Flag},          {"dataSource", Kind::Text},        {"imageSource", Kind::Text},
    {"forceUpdate", Kind::Flag},        {"forceToRegister", Kind::Flag},   {"endpoint", Kind::Text},
    {"hideException", Kind::Flag},      {"endpointStatic", Kind::Text},    {"baseUrl", Kind::Text},
    {"zohoAuthToken", Kind::Text},      {"urlToAppStore", Kind::Text},     {"urlToGooglePlay", Kind::Text},
    {"urlToStore", Kind::Text},         {"urlToOfficialSite", Kind::Text}, {"urlToLatestNews", Kind::Text},
    {"googlePlayLicenseKey", Kind::Text}, {"syncRemote", Kind::Flag},      {"specifyUser", Kind::Flag},
    {"username", Kind::Text},           {"password", Kind::Text},          {"facebookAppId", Kind::Text},
    {"facebookAppSecret", Kind::Text},  {"wireKey", Kind::Text},
}};

const Known* known(std::string_view name) {
  for (const Known& k : kKnown)
    if (k.name == name) return &k;
  return nullptr;
}

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

}  // namespace

Settings Settings::offlineDefault() {
  return Settings("the embedded offline default",
                  platform::Record{{"dataSource", "local"}, {"imageSource", "local"}, {"syncRemote", false}});
}

Settings Settings::load(const std::filesystem::path& file) {
  const std::string origin = "settings file " + inQuotes(file.string());
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw SettingsError(origin + ": cannot be read: it is a directory");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError(origin + ": cannot be read: " + std::strerror(errno));
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw SettingsError(origin + ": cannot be read");

  // The reader's own messages quote the text around a fault, which may be a
  // secret; only the position is reported.
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(buffer.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw SettingsError(origin + ": is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  }
  if (!json.is_object()) throw SettingsError(origin + ": must hold one JSON object of settings");

  platform::Record values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& name = it.key();
    const Known* k = known(name);
    if (!k) throw SettingsError(origin + ": setting " + inQuotes(name) + " is unknown");
    if (k->kind == Kind::Text) {
      if (!it->is_string()) throw SettingsError(origin + ": setting " + inQuotes(name) + " must be a text");
      values.set(name, it->get<std::string>());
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

std::optional<bool> Settings::flag(std::string_view name) const {
  const platform::Value& v = values_.get(name);
  if (v.isAbsent()) return std::nullopt;
  return v.asFlag();
}

SettingsError Settings::errorFor(std::string_view setting, std::string_view problem) const {
  return SettingsError(origin_ + ": setting " + inQuotes(setting) + " " + std::string(problem));
}

}  // namespace qwd
