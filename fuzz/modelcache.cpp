// A collection's model cache file. The last eight bytes are made the right
// checksum of the rest, so that the rows behind it are read too; a changed
// byte there is the checksum's own test.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "models/io/ByteCodec.h"
#include "models/io/LocalStore.h"
#include "models/io/ModelCacheFile.h"
#include "models/statics/Card.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  std::vector<uint8_t> file(data, data + size);
  if (file.size() > sizeof(uint64_t)) {
    const uint64_t sum = qwd::checksum64(file.data(), file.size() - sizeof sum);
    std::memcpy(file.data() + file.size() - sizeof sum, &sum, sizeof sum);
  }
  qwd::LocalStore::saveBytes(qwd::ModelCacheFile::fileName(qwd::Card::collectionName), file);
  if (auto read = qwd::Card::readCache()) {
    for (const auto& row : *read->rows) (void)qwd::Card::toRecord(*row);
  }
  return 0;
}
