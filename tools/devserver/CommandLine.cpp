#include "CommandLine.h"

#include <cstdlib>
#include <fstream>

#include "DevGrants.h"

namespace devserver {

namespace {

bool wholeNumber(const std::string& text, long long low, long long high, long long& out) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::stoll(text);
  return out >= low && out <= high;
}

}  // namespace

std::string CommandLine::usage() {
  std::string text =
      "usage: devserver --data DIR [--port N] (--wire-key KEY | --wire-key-file FILE) [--hold-ms MS]\n"
      "                 [--billing-key-file FILE] [--development] [--fault KIND[@PATH][xN]]...\n"
      "  Serves the static content, the resources and the player API on 127.0.0.1 and writes\n"
      "  DIR/cardrpg-settings.json for `scripts/run.sh --settings DIR/cardrpg-settings.json`.\n"
      "  The wire key (16 characters) may also come from DEVSERVER_WIRE_KEY.\n"
      "  --billing-key-file: the store's public key (Base64 DER, e.g. the public-key.txt of\n"
      "  `cardrpg --billing-stand-in`), which magic-stone purchase proofs are checked with.\n"
      "  --fault plays KIND for requests of PATH (e.g. users/me; without it: every player API\n"
      "  path); xN: only the next N such requests. KIND is one of:\n";
  for (const auto& w : FaultSwitch::words())
    text += "    " + std::string(w.word) + std::string(w.word.size() < 12 ? 12 - w.word.size() : 1, ' ') +
            std::string(w.what) + "\n";
  text += "  --development also serves the developer menu's own grants, which ordinary play never\n"
          "  makes:\n";
  for (const auto& grant : DevGrants::described()) text += "    " + std::string(grant) + "\n";
  return text;
}

std::variant<CommandLine::Parsed, std::string> CommandLine::parse(const std::vector<std::string>& args) {
  Parsed parsed;
  if (const char* env = std::getenv("DEVSERVER_WIRE_KEY")) parsed.options.wireKey = env;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    if (arg == "--development") {
      parsed.options.development = true;
      continue;
    }
    if (i + 1 >= args.size()) return "missing value after " + arg;
    const std::string& value = args[++i];
    long long n = 0;
    if (arg == "--port") {
      if (!wholeNumber(value, 0, 65535, n)) return "--port must be 0 to 65535";
      parsed.options.port = static_cast<int>(n);
    } else if (arg == "--data") {
      parsed.options.dataDir = value;
    } else if (arg == "--wire-key") {
      parsed.options.wireKey = value;
    } else if (arg == "--wire-key-file") {
      std::ifstream in(value);
      if (!in || !std::getline(in, parsed.options.wireKey)) return "cannot read the wire key file";
    } else if (arg == "--billing-key-file") {
      std::ifstream in(value);
      if (!in || !std::getline(in, parsed.options.billingPublicKey) || parsed.options.billingPublicKey.empty())
        return "cannot read the billing key file";
    } else if (arg == "--hold-ms") {
      if (!wholeNumber(value, 0, 600000, n)) return "--hold-ms must be 0 to 600000";
      parsed.options.holdMs = static_cast<int>(n);
    } else if (arg == "--fault") {
      std::string word = value;
      Fault fault{FaultSwitch::Kind::NG, "", -1};
      if (size_t x = word.rfind('x'); x != std::string::npos && wholeNumber(word.substr(x + 1), 1, 1000000, n)) {
        fault.times = static_cast<int>(n);
        word.resize(x);
      }
      if (size_t at = word.find('@'); at != std::string::npos) {
        fault.path = word.substr(at + 1);
        word.resize(at);
      }
      auto kind = FaultSwitch::kindNamed(word);
      if (!kind) return "unknown fault kind: " + word;
      fault.kind = *kind;
      parsed.faults.push_back(fault);
    } else {
      return "unknown option " + arg;
    }
  }
  if (parsed.help) return parsed;
  if (parsed.options.dataDir.empty()) return "--data DIR is required";
  if (parsed.options.wireKey.size() != 16) return "the wire key must be 16 characters (16 bytes)";
  return parsed;
}

}  // namespace devserver
