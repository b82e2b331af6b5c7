// The CSV dialect of the master data, and the rows a collection makes of it.
#include <cstdint>

#include "FuzzSupport.h"
#include "connector/Utils.h"
#include "models/statics/Card.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  (void)fuzzsupport::scratchDirectory();
  platform::Value::List rows;
  for (auto& row : qwd::Utils::csv2RawObjsWithRegExp(qwd::Utils::splitLines(text))) rows.emplace_back(std::move(row));
  try {
    qwd::Card::instanciateAndReplaceWithRawObjs(rows, {});
    qwd::Card::makeDic();
  } catch (const platform::Error&) {
    // a row that misses a column, or two rows with one id
  }
  return 0;
}
