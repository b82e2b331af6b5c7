// A collection's model cache file. Its checksums are made to fit the bytes,
// so that the head, the pool and the rows behind them are read too; a
// changed byte under a checksum is the checksum's own test.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ModelCacheBytes.h"
#include "models/io/LocalStore.h"
#include "models/io/ModelCacheFile.h"
#include "models/statics/Card.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  std::vector<uint8_t> file(data, data + size);
  testsupport::resealModelCache(file);
  qwd::LocalStore::saveBytes(qwd::ModelCacheFile::fileName(qwd::Card::collectionName), file);
  if (auto read = qwd::Card::readCache()) {
    for (const auto& row : *read->rows) (void)qwd::Card::toRecord(*row);
  }
  return 0;
}
