#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/dynamics/User.h"
#include "models/io/LocalKVS.h"
#include "models/io/RemoteStore.h"
#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "support/TempDir.h"

namespace testplayers {

// Brings every collection of the client into memory from the bundled data
// (data source "local") and takes it through the pipeline's stages
// (dictionaries, build, sort, the experience tables), without writing cache
// files. Returns the failure, or "" once every collection is ready.
inline std::string loadBundledCatalogue(platform::EventLoop& loop, const std::filesystem::path& dataDir) {
  platform::DataDirectory::setRoot(dataDir);
  qwd::ModelManager::clearAll();
  qwd::ModelManager::dataSource = "local";
  qwd::RemoteStore::imageSource = "local";
  platform::LogCapture quiet;
  const auto& list = qwd::ModelManager::collectionList();
  auto settle = [&loop](const auto& promises) {
    return loop.runUntil(
        [&] {
          for (const auto& p : promises)
            if (p.isPending()) return false;
          return true;
        },
        60000);
  };
  std::vector<platform::Promise<bool>> reads;
  for (const auto* c : list) reads.push_back(c->update());
  if (!settle(reads)) return "the bundled data did not load";
  for (size_t i = 0; i < reads.size(); ++i)
    if (reads[i].isRejected()) return std::string(list[i]->collectionName()) + ": " + reads[i].error().message();
  try {
    for (const auto* c : list) c->makeDic();
    for (const auto* c : list) c->build();
    std::vector<platform::Promise<void>> sorts;
    for (const auto* c : list) sorts.push_back(c->sort());
    if (!settle(sorts)) return "the sort did not end";
    for (const auto* c : list) c->afterPipeline();
  } catch (const platform::Error& e) {
    return e.message();
  }
  return "";
}

// Puts back what `loadBundledCatalogue` and the player classes changed.
inline void unloadBundledCatalogue() {
  qwd::ModelManager::clearAll();
  qwd::ModelManager::dataSource = "server";
  qwd::RemoteStore::imageSource = "server";
  qwd::ModelManager::syncRemote = true;
  qwd::LocalKVS::close();
  qwd::User::resetClassState();
  qwd::TempStore::resetClassState();
  platform::DataDirectory::setRoot("");
}

}  // namespace testplayers
