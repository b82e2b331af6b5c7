// The CSV dialect's reader over a whole text: it must cut the same lines as
// `Utils::splitLines` and give the same table as those lines read one by
// one, with every cell lying inside the text.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "connector/CsvTable.h"
#include "connector/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  for (char lineBreak : {'\n', '\r'}) {
    const qwd::CsvTable whole = qwd::CsvTable::read(text, lineBreak);
    const qwd::CsvTable byLines = qwd::CsvTable::read(qwd::Utils::splitLines(text, lineBreak));
    if (whole.columns() != byLines.columns() || whole.rowCount() != byLines.rowCount()) std::abort();
    for (size_t r = 0; r < whole.rowCount(); ++r) {
      for (size_t c = 0; c < whole.columns().size(); ++c) {
        const auto cell = whole.cell(r, c);
        if (cell != byLines.cell(r, c)) std::abort();
        if (cell && (cell->data() < text.data() || cell->data() + cell->size() > text.data() + text.size()))
          std::abort();
      }
    }
  }
  return 0;
}
