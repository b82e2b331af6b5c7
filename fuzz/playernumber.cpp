// The player number typed into the friend search: trimmed and read as a
// number, or NaN; the query it goes out in is well-formed JSON either way.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Value.h"
#include "utils/friends/playerNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string typed(fuzzsupport::text(data, size));
  const std::string trimmed = qwd::playerNumber::trim(typed);
  if (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.back() == ' ' || trimmed.back() == '\n')) std::abort();
  const double number = qwd::playerNumber::read(typed);
  const platform::Value query(platform::Record{{"userNumbers", platform::Value::List{platform::Value(number)}}});
  const platform::Value back = platform::Value::fromJson(query.toJson());
  const platform::Value& sent = back["userNumbers"].asList().at(0);
  if (std::isfinite(number) ? !sent.isNumber() : !sent.isNull()) std::abort();
  return 0;
}
