#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"
#include "models/BaseModel.h"
#include "platform/core/Value.h"

// Master-data rows for tests, written as small CSV texts in the collections'
// own dialect (header line first).
namespace testsupport {

inline platform::Value::List csvRows(std::string_view csv) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(csv)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  platform::Value::List out;
  for (auto& r : qwd::Utils::csv2RawObjsWithRegExp(lines)) out.emplace_back(std::move(r));
  return out;
}

// Replaces the rows of model class M by those of `csv` and indexes them.
template <class M>
void loadCsv(std::string_view csv) {
  M::instanciateAndReplaceWithRawObjs(csvRows(csv), std::nullopt);
  M::makeDic();
}

// Builds every row of M in order (the class-level build, which a row's own
// `build` hides).
template <class M>
void buildAll() {
  qwd::BaseModel<M>::build();
}

// Every catalogue collection starts empty, whatever a class writes to the
// device goes to a temporary data directory, and a manual clock drives the
// event loop (promises, the current date).
class CatalogueTest : public LoopFixture {
 protected:
  void SetUp() override {
    platform::DataDirectory::setRoot(dir.path());
    qwd::ModelManager::clearAll();
  }
  void TearDown() override { qwd::ModelManager::clearAll(); }

  TempDir dir;
  // The debug output of the test (column checks of partial fixtures).
  platform::LogCapture log;
};

}  // namespace testsupport
