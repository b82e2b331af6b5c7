/*
 * Reduces parties to distinct enemy ids, makes entries from ids and waits for their pictures. A
 * caller can decompose several parties, pass the values to `makeEntry`, and use each party's
 * positions as indexes into the result. `getEntry` takes a shorter path for one party and does not
 * merge repeated enemies.
 */
#include "models/app/EnemyEntryMaker.h"

#include <algorithm>

#include "models/statics/Enemy.h"
#include "models/statics/Image.h"
#include "models/statics/PartyOfEnemy.h"
#include "platform/core/Log.h"

namespace qwd {

EnemyEntryMaker::Decomposition EnemyEntryMaker::decomposeIntoIndexesAndValues(
    const std::vector<std::shared_ptr<PartyOfEnemy>>& parties) {
  Decomposition d;
  for (const auto& party : parties) {
    std::vector<size_t> positions;
    if (party) {
      for (const auto& enemy : party->enemies) {
        // Only the reference's key is read, so an id without an enemy row still gets a position;
        // `makeEntry` is where it shows.
        const std::string id = enemy.key().str();
        auto it = std::find(d.values.begin(), d.values.end(), id);
        if (it == d.values.end()) {
          d.values.push_back(id);
          positions.push_back(d.values.size() - 1);
        } else {
          positions.push_back(static_cast<size_t>(it - d.values.begin()));
        }
      }
    }
    // Pushed for a null party too, so that `indexes[i]` always belongs to `parties[i]`.
    d.indexes.push_back(std::move(positions));
  }
  return d;
}

std::vector<std::shared_ptr<EnemyEntry>> EnemyEntryMaker::makeEntry(const std::vector<std::string>& enemySIDs) {
  std::vector<std::shared_ptr<EnemyEntry>> entries;
  entries.reserve(enemySIDs.size());
  for (const auto& id : enemySIDs) {
    auto enemy = Enemy::fromDic(id);
    if (!enemy) platform::logLine("makeEntry: no enemy " + id);
    // The null keeps its place because positions from the decomposition index this list; dropping
    // it would shift every later enemy.
    entries.push_back(enemy ? EnemyEntry::of(*enemy) : nullptr);
  }
  return entries;
}

platform::Promise<void> EnemyEntryMaker::decodePictures(const std::vector<std::shared_ptr<EnemyEntry>>& entries) {
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  for (const auto& e : entries) {
    if (!e) continue;
    if (e->imgProxy) loads.push_back(e->imgProxy->getBmpDataPromise());
    if (e->thumbProxy) loads.push_back(e->thumbProxy->getBmpDataPromise());
  }
  // The bitmaps are dropped here because entries reach them through their image rows.
  return platform::all(loads).then([](const auto&) {});
}

platform::Promise<std::vector<std::shared_ptr<EnemyEntry>>> EnemyEntryMaker::getEntry(const PartyOfEnemy& party) {
  std::vector<std::string> ids;
  for (const auto& enemy : party.enemies) ids.push_back(enemy.key().str());
  auto entries = makeEntry(ids);
  // The lambda's copy of the list keeps the entries alive until the loads finish.
  return decodePictures(entries).then([entries] { return entries; });
}

}  // namespace qwd
