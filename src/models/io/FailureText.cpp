#include "models/io/FailureText.h"

#include "platform/core/Value.h"

namespace qwd {

std::string failureText(const platform::Error& e) {
  std::string out = e.message();
  const platform::Value& url = e.detail()["url"];
  std::string status;
  if (e.detail()["status"].isNumber()) status = "status " + platform::numberToText(e.detail()["status"].asNumber());
  if (!status.empty() && out.ends_with(status)) status.clear();
  if (url.isText() || !status.empty()) {
    out += " (";
    if (url.isText()) out += url.asText();
    if (url.isText() && !status.empty()) out += ", ";
    out += status;
    out += ")";
  }
  return out;
}

}  // namespace qwd
