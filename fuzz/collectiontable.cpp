// A collection's CSV reply made into rows straight from its table's cells:
// the rows must be those of the reply's raw rows, field for field. The
// first byte picks the collection; the rest is the reply.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "connector/CsvTable.h"
#include "connector/Utils.h"
#include "models/statics/Card.h"
#include "models/statics/Growth.h"
#include "models/statics/Image.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Task.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"

namespace {

template <class T>
std::vector<std::string> rowsOf() {
  std::vector<std::string> out;
  for (const auto& r : T::instances()) out.push_back(platform::Value(T::toRecord(*r)).toJson());
  return out;
}

template <class T>
void compare(std::string_view text) {
  platform::Value::List raw;
  for (auto& r : qwd::Utils::csv2RawObjsWithRegExp(qwd::Utils::splitLines(text))) raw.emplace_back(std::move(r));
  T::instanciateAndReplaceWithRawObjs(raw, std::nullopt);
  const auto want = rowsOf<T>();
  const qwd::CsvDocument table{std::string(text)};
  T::instanciateAndReplaceWithTable(table.table(), std::nullopt);
  if (rowsOf<T>() != want) std::abort();
  T::clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  if (size == 0) return 0;
  // A picture row without its time takes the time now: one time for both.
  static platform::ManualClock clock;
  static platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
  const std::string_view text = fuzzsupport::text(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: compare<qwd::Card>(text); break;
    case 1: compare<qwd::Task>(text); break;
    case 2: compare<qwd::Image>(text); break;
    case 3: compare<qwd::StoryEvent>(text); break;
    default: compare<qwd::Growth>(text); break;
  }
  return 0;
}
