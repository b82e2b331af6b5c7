#include "models/ModelManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ClientModelClasses.h"
#include "models/io/LocalKVS.h"
#include "models/io/LocalStore.h"
#include "models/io/ModelCacheFile.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RemoteStore.h"
#include "models/relations/CardRelation.h"
#include "models/relations/RouteRelation.h"
#include "models/relations/StoryEventRelation.h"
#include "models/relations/TaskRelation.h"
#include "models/statics/Animation.h"
#include "models/statics/Appearance.h"
#include "models/statics/Area.h"
#include "models/statics/Attack.h"
#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Battle.h"
#include "models/statics/Card.h"
#include "models/statics/Castle.h"
#include "models/statics/Challenge.h"
#include "models/statics/Chapter.h"
#include "models/statics/Coattack.h"
#include "models/statics/Colosseo.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Config.h"
#include "models/statics/Enemy.h"
#include "models/statics/Fortune.h"
#include "models/statics/Gesture.h"
#include "models/statics/Growth.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/ItemType.h"
#include "models/statics/Job.h"
#include "models/statics/Label.h"
#include "models/statics/Lot.h"
#include "models/statics/Mission.h"
#include "models/statics/NewCommer.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Place.h"
#include "models/statics/Present.h"
#include "models/statics/Rank.h"
#include "models/statics/Route.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Source.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "models/statics/Task.h"
#include "models/statics/Tip.h"
#include "models/statics/Title.h"
#include "models/statics/Trade.h"
#include "models/statics/Training.h"
#include "models/statics/Trap.h"
#include "models/statics/Update.h"
#include "platform/core/Log.h"
#include "platform/core/Parallel.h"

namespace qwd {

namespace {

using platform::Error;
using platform::Promise;

ModelManager::CollectionFetcher& collectionFetcher() {
  static ModelManager::CollectionFetcher f;
  return f;
}
ModelManager::ResourceFetcher& resourceFetcher() {
  static ModelManager::ResourceFetcher f;
  return f;
}
ModelManager::ProgressListener& progressListener() {
  static ModelManager::ProgressListener l;
  return l;
}
ModelManager::CollectionList& listOverride() {
  static ModelManager::CollectionList l;
  return l;
}

// The client's collections in pipeline order; a collection class joins the
// pipeline with one line here, at its place in `collectionOrder`.
const ModelManager::CollectionList& clientList() {
  static const ModelManager::CollectionList list = {
      &modelClass<Config>(),
      &modelClass<Image>(),
      &modelClass<Animation>(),
      &modelClass<ItemType>(),
      &modelClass<Trade>(),
      &modelClass<Chapter>(),
      &modelClass<Lot>(),
      &modelClass<Fortune>(),
      &modelClass<SceneEvent>(),
      &modelClass<Present>(),
      &modelClass<AttackOfEnemy>(),
      &modelClass<Enemy>(),
      &modelClass<PartyOfEnemy>(),
      &modelClass<Battle>(),
      &modelClass<Area>(),
      &modelClass<Challenge>(),
      &modelClass<Colosseo>(),
      &modelClass<Trap>(),
      &modelClass<ItemHolder>(),
      &modelClass<Mission>(),
      &modelClass<Castle>(),
      &modelClass<Route>(),
      &modelClass<RouteRelation>(),
      &modelClass<Place>(),
      &modelClass<Gesture>(),
      &modelClass<Attack>(),
      &modelClass<Job>(),
      &modelClass<Title>(),
      &modelClass<Rank>(),
      &modelClass<Item>(),
      &modelClass<CombinedAttack>(),
      &modelClass<PartyAttack>(),
      &modelClass<Card>(),
      &modelClass<CardRelation>(),
      &modelClass<Growth>(),
      &modelClass<GrowthOfUser>(),
      &modelClass<Guide>(),
      &modelClass<Tip>(),
      &modelClass<Appearance>(),
      &modelClass<Talk>(),
      &modelClass<Speech>(),
      &modelClass<StoryEvent>(),
      &modelClass<StoryEventRelation>(),
      &modelClass<NewCommer>(),
      &modelClass<Training>(),
      &modelClass<Task>(),
      &modelClass<TaskRelation>(),
      &modelClass<Label>(),
      &modelClass<Coattack>(),
  };
  return list;
}

std::string currentLabel;
bool running = false;

void report(double value, const char* label = nullptr) {
  if (label) currentLabel = label;
  if (auto& l = progressListener()) l(value, ModelManager::progressText(currentLabel, value));
}

// Runs step(i) for every i below n, one after another, each waiting for the
// previous one; calls after(i) when step i is done. Rejects with the first
// failure; later steps do not run.
class Serial : public std::enable_shared_from_this<Serial> {
 public:
  using Step = std::function<Promise<void>(size_t)>;
  using After = std::function<void(size_t)>;

  static Promise<void> run(size_t n, Step step, After after) {
    auto s = std::shared_ptr<Serial>(new Serial(n, std::move(step), std::move(after)));
    s->next();
    return s->done_.promise();
  }

 private:
  Serial(size_t n, Step step, After after) : n_(n), step_(std::move(step)), after_(std::move(after)) {}
  void next() {
    if (i_ == n_) {
      done_.resolve();
      return;
    }
    Promise<void> p;
    try {
      p = step_(i_);
    } catch (...) {
      done_.reject(platform::detail::currentExceptionAsError());
      return;
    }
    auto self = shared_from_this();
    p.then(
        [self] {
          try {
            self->after_(self->i_);
          } catch (...) {
            self->done_.reject(platform::detail::currentExceptionAsError());
            return;
          }
          ++self->i_;
          self->next();
        },
        [self](const Error& e) { self->done_.reject(e); });
  }

  size_t n_;
  size_t i_ = 0;
  Step step_;
  After after_;
  platform::Deferred<void> done_;
};

bool contains(const ModelManager::CollectionList& l, const ModelClass* c) {
  for (auto* x : l)
    if (x == c) return true;
  return false;
}

// A relation writes into rows of its target collection when it is built. So
// that a target downloaded without its relation does not lose those fields,
// and a relation downloaded without its target does not write into rows that
// are never saved, either one downloaded brings the other into the build,
// sort and save stages.
ModelManager::CollectionList withRelationPartners(const ModelManager::CollectionList& all,
                                                  const ModelManager::CollectionList& downloaded) {
  ModelManager::CollectionList out;
  for (auto* c : all) {
    bool take = contains(downloaded, c);
    if (!take) {
      for (auto* d : downloaded) {
        if (d->relationTarget() == c) take = true;
        if (c->relationTarget() == d) take = true;
      }
    }
    if (take) out.push_back(c);
  }
  return out;
}

struct Run {
  ModelManager::CollectionList all;
  ModelManager::CollectionList downloaded;
  // Downloaded in this run, and of those, made current in the cache.
  ModelManager::CollectionList fetched;
  ModelManager::CollectionList saved;
  double sortDone = 0;

  // Writes the cache file of `c`. A file that cannot be written is logged
  // and the run goes on without it: the rows in memory serve this run, and
  // the next start downloads the collection again.
  void save(const ModelClass* c) { save(ModelManager::CollectionList{c}); }
  // The same for every class of `classes`, side by side on worker threads:
  // a class's save reads only its own rows and the row identities of its
  // targets, and writes only its own file. The outcomes are taken in here,
  // in list order.
  void save(const ModelManager::CollectionList& classes) {
    try {
      LocalStore::cacheDir();  // made, if need be, before the writers look into it
    } catch (const std::exception&) {
      // Without the folder every write fails, and says why.
    }
    std::vector<std::optional<std::string>> failures(classes.size());
    platform::runInParallel(
        classes.size(),
        [&](size_t i) {
          try {
            classes[i]->save();
          } catch (const std::exception& e) {
            failures[i] = e.what();
          }
        },
        platform::workerThreads());
    for (size_t i = 0; i < classes.size(); ++i) {
      const ModelClass* c = classes[i];
      if (!failures[i]) {
        saved.push_back(c);
        continue;
      }
      platform::logLine("ModelManager : cache file of " + std::string(c->collectionName()) +
                        " not written, going on without it: " + *failures[i]);
      c->markStale();
    }
  }
  // After a failed run: every collection downloaded but not made current in
  // the cache is downloaded again by the next run, so that rows a mended
  // server now gives replace the ones that failed.
  void forgetUnsaved() {
    for (auto* c : fetched)
      if (std::find(saved.begin(), saved.end(), c) == saved.end()) c->markStale();
  }
};

// The resource step of every row of a resource class, one row after
// another. Rows with nothing to fetch are passed in the same turn; a row
// that fetches is waited for before the next.
class ResourceWalk : public std::enable_shared_from_this<ResourceWalk> {
 public:
  static Promise<void> run(ResourceRows rows, double from, double span) {
    auto w = std::shared_ptr<ResourceWalk>(new ResourceWalk(std::move(rows), from, span));
    w->next();
    return w->done_.promise();
  }

 private:
  ResourceWalk(ResourceRows rows, double from, double span) : rows_(std::move(rows)), from_(from), span_(span) {}
  void stepDone() {
    ++i_;
    report(from_ + span_ * static_cast<double>(i_) / static_cast<double>(rows_.size()));
  }
  void next() {
    try {
      ResourceFile::FolderLookup folder;
      while (i_ < rows_.size() && rows_[i_].needsNoFetchIn(rows_.base(), folder)) stepDone();
    } catch (const Error& e) {
      done_.reject(e);
      return;
    }
    if (i_ == rows_.size()) {
      done_.resolve();
      return;
    }
    auto self = shared_from_this();
    rows_[i_].downloadInto(rows_.base()).then(
        [self](bool) {
          self->stepDone();
          self->next();
        },
        [self](const Error& e) { self->done_.reject(e); });
  }

  ResourceRows rows_;
  double from_, span_;
  size_t i_ = 0;
  platform::Deferred<void> done_;
};

Promise<void> resourceStage(const std::shared_ptr<Run>&, const ModelClass* cls, double from, double span) {
  return ResourceWalk::run(cls ? cls->resourceRows() : ResourceRows(), from, span);
}

const ModelClass* findKind(const ModelManager::CollectionList& l, ModelClass::Kind k, std::string_view name) {
  for (auto* c : l)
    if (c->kind() == k && c->collectionName() == name) return c;
  return nullptr;
}

void dropOut(ModelManager::CollectionList& l, const ModelClass* c) {
  std::erase(l, c);
}

// Runs part(i, k, worker) for every unit i below parts.size() and every k
// below parts[i], side by side on up to `threads` threads, the units' parts
// taken in order (unit 0's first); done(i) runs once unit i's parts have
// all run, on the thread that ran the last of them. `worker` is that of
// `platform::runInParallel`.
void runUnitsInParts(const std::vector<size_t>& parts, const std::function<void(size_t, size_t, size_t)>& part,
                     const std::function<void(size_t)>& done, size_t threads) {
  struct Part {
    size_t unit;
    size_t k;
  };
  std::vector<Part> all;
  std::vector<std::atomic<size_t>> left(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    left[i].store(parts[i], std::memory_order_relaxed);
    for (size_t k = 0; k < parts[i]; ++k) all.push_back(Part{i, k});
  }
  platform::runInParallel(
      all.size(),
      [&](size_t j, size_t worker) {
        const Part& p = all[j];
        part(p.unit, p.k, worker);
        if (left[p.unit].fetch_sub(1, std::memory_order_acq_rel) == 1) done(p.unit);
      },
      threads);
}

}  // namespace

void ModelManager::setCollectionFetcher(CollectionFetcher f) { collectionFetcher() = std::move(f); }
void ModelManager::setResourceFetcher(ResourceFetcher f) { resourceFetcher() = std::move(f); }
void ModelManager::setProgressListener(ProgressListener l) { progressListener() = std::move(l); }

Promise<platform::Value> ModelManager::fetchCollection(std::string_view name) {
  try {
    if (!collectionFetcher()) return RESTClient::$(name).Get();
    return collectionFetcher()(name);
  } catch (...) {
    return Promise<platform::Value>::rejected(platform::detail::currentExceptionAsError());
  }
}

bool ModelManager::fetchesTables() { return !collectionFetcher() && dataSource == Source::SERVER; }

Promise<std::shared_ptr<const CsvDocument>> ModelManager::fetchCollectionTable(std::string_view name) {
  try {
    return RESTClientRails::GetTable(name);
  } catch (...) {
    return Promise<std::shared_ptr<const CsvDocument>>::rejected(platform::detail::currentExceptionAsError());
  }
}

Promise<std::vector<uint8_t>> ModelManager::fetchResource(std::string_view path) {
  try {
    if (!resourceFetcher()) return RemoteStore::get(path);
    return resourceFetcher()(path);
  } catch (...) {
    return Promise<std::vector<uint8_t>>::rejected(platform::detail::currentExceptionAsError());
  }
}

std::string ModelManager::progressText(const std::string& label, double value) {
  // Cut, not rounded, to one decimal; the small bias keeps 0.3 from showing
  // as 0.2 through binary fractions.
  double cut = std::floor(value * 10 + 1e-7) / 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", cut);
  return label + " (" + buf + "%)";
}

const std::vector<std::string_view>& ModelManager::collectionOrder() {
  static const std::vector<std::string_view> order = {
      "config",        "images",          "animations",     "itemtypes",      "trades",      "chapters",
      "lots",          "fortunes",        "sceneevents",    "presents",       "attacksofenemy", "enemies",
      "partiesofenemy", "battles",        "areas",          "challenges",     "colosseos",   "traps",
      "itemholders",   "missions",        "castles",        "routes",         "routerels",   "places",
      "gestures",      "attacks",         "jobs",           "titles",         "ranks",       "items",
      "combinedattacks", "partyattacks",  "cards",          "cardrels",       "growth",      "growthofuser",
      "guides",        "tips",            "appearances",    "talks",          "speeches",    "storyevents",
      "storyeventrels", "newcommers",     "trainings",      "tasks",          "taskrels",    "labels",
      // Not in the original list: the chain attacks of the battles need it.
      "coattacks",
  };
  return order;
}

const ModelManager::CollectionList& ModelManager::collectionList() {
  return listOverride().empty() ? clientList() : listOverride();
}

void ModelManager::setCollectionList(CollectionList list) { listOverride() = std::move(list); }

void ModelManager::load() {
  // Every file is opened first (its head read, room made for its rows); then
  // the pieces of all of them (each file's text pool and the parts of its
  // rows) are read side by side on worker threads, file by file, the largest
  // files first, so that their rows are indexed (by the thread that reads a
  // file's last piece) while the small files are still being read. A thread
  // is started for each 256 KB of bytes at most: a small cache costs
  // no more threads than it can use. The rows become the collections' rows
  // here, in list order.
  const auto& list = collectionList();
  try {
    LocalStore::cacheDir();  // made, if need be, before the readers look into it
  } catch (const std::exception&) {
    // Without the folder every file is missing: the readers find none.
  }
  std::vector<std::pair<uint64_t, size_t>> bySize;
  for (size_t i = 0; i < list.size(); ++i) bySize.emplace_back(ModelCacheFile::size(list[i]->collectionName()), i);
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  uint64_t bytes = 0;
  for (const auto& [size, i] : bySize) bytes += size;
  constexpr uint64_t kBytesPerThread = 256 * 1024;
  const size_t threads =
      static_cast<size_t>(std::clamp<uint64_t>(bytes / kBytesPerThread, 1, platform::workerThreads()));
  std::vector<std::unique_ptr<CacheFileRead>> reads(list.size());
  platform::runInParallel(
      bySize.size(),
      [&](size_t k) {
        const size_t i = bySize[k].second;
        try {
          reads[i] = list[i]->openCache();
        } catch (const std::exception&) {
          // Out of memory for this one: read as missing.
        }
      },
      threads);

  // The opened files, largest first.
  std::vector<size_t> files, pieces;
  for (const auto& [size, i] : bySize) {
    if (!reads[i]) continue;
    files.push_back(i);
    pieces.push_back(reads[i]->pieces());
  }
  std::vector<std::function<bool()>> adopt(list.size());
  std::vector<std::vector<uint8_t>> room(threads);
  runUnitsInParts(
      pieces, [&](size_t f, size_t k, size_t worker) { reads[files[f]]->readPiece(k, room[worker]); },
      [&](size_t f) {
        const size_t i = files[f];
        try {
          adopt[i] = reads[i]->finish();
        } catch (const std::exception&) {
          adopt[i] = nullptr;  // out of memory for this one: read as missing
        }
        reads[i].reset();
      },
      threads);
  for (size_t i = 0; i < list.size(); ++i) model_support::logLoad(list[i]->collectionName(), adopt[i] && adopt[i]());
}

void ModelManager::link(const CollectionList& classes) {
  // The parts of every class's rows, side by side: the classes with the
  // most rows first, so that no large one is left to the end while the other
  // threads stand idle. A class's link ends with its last part. A thread for
  // each few thousand rows at most.
  std::vector<std::pair<size_t, const ModelClass*>> byRows;
  byRows.reserve(classes.size());
  size_t rows = 0;
  for (auto* c : classes) {
    byRows.emplace_back(c->size(), c);
    rows += c->size();
  }
  std::stable_sort(byRows.begin(), byRows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<size_t> parts;
  for (const auto& [n, c] : byRows) parts.push_back(c->beginLink());
  const size_t threads = std::clamp<size_t>(rows / 4096, 1, platform::workerThreads());
  runUnitsInParts(
      parts, [&](size_t c, size_t k, size_t) { byRows[c].second->linkPart(k); },
      [&](size_t c) { byRows[c].second->endLink(); }, threads);
}

void ModelManager::clearAll() {
  for (auto* c : collectionList()) c->clear();
  Update::clear();
}

void ModelManager::resetClassState() {
  // The classes of a list put in place of the client's, then the client's own.
  clearAll();
  listOverride().clear();
  clearAll();
  collectionFetcher() = nullptr;
  resourceFetcher() = nullptr;
  progressListener() = nullptr;
  running = false;
  dataSource = Source::SERVER;
  forceUpdate = false;
  syncRemote = true;
  currentChapter = 1;
  // The experience tables the last stage makes.
  Growth::expCeilOfEachLevel = {};
  Growth::arrayOfExpDiff = {};
  GrowthOfUser::expCeilOfEachLevel = {};
}

Promise<ModelManager::CollectionList> ModelManager::init(bool skipCache) {
  if (running) return Promise<CollectionList>::rejected(Error("the master-data pipeline is already running"));
  running = true;
  auto run = std::make_shared<Run>();
  run->all = collectionList();

  Promise<void> start;
  try {
    platform::Value chapter = LocalKVS::load("currentChapter");
    double ch = chapter.isNumber() ? chapter.asNumber() : kNaN;
    currentChapter = (std::isnan(ch) || ch == 0) ? 1 : ch;
    if (!skipCache) load();
    report(0, LABEL_CHECKING_UPDATE);
    start = Update::updateAndBuild().then([](bool) {});
  } catch (...) {
    start = Promise<void>::rejected(platform::detail::currentExceptionAsError());
  }

  const double n = static_cast<double>(run->all.size());
  return start
      .then([run, n] {
        report(5, LABEL_LOADING_UPDATE);
        return Serial::run(
            run->all.size(),
            [run](size_t i) {
              const ModelClass* c = run->all[i];
              return c->update().then([run, c](bool got) {
                if (!got) return;
                run->downloaded.push_back(c);
                run->fetched.push_back(c);
              });
            },
            [n](size_t i) { report(5 + 35 * static_cast<double>(i + 1) / n); });
      })
      .then([run, n] {
        run->downloaded = withRelationPartners(run->all, run->downloaded);
        report(40, LABEL_INDEXING);
        for (size_t i = 0; i < run->all.size(); ++i) {
          run->all[i]->makeDic();
          report(40 + 5 * static_cast<double>(i + 1) / n);
        }
        // Rows read from cache files point at the rows now in memory.
        CollectionList toLink;
        for (auto* c : run->all)
          if (!contains(run->downloaded, c)) toLink.push_back(c);
        link(toLink);
        report(45, LABEL_LOADING_IMAGES);
        return resourceStage(run, findKind(run->all, ModelClass::Kind::Resource, Image::collectionName), 45, 25);
      })
      .then([run] {
        // The picture list is current only once every file it names has
        // passed the resource stage.
        const ModelClass* images = findKind(run->all, ModelClass::Kind::Resource, Image::collectionName);
        if (contains(run->downloaded, images)) run->save(images);
        dropOut(run->downloaded, images);
        report(70, LABEL_LOADING_ANIMATIONS);
        return resourceStage(run, findKind(run->all, ModelClass::Kind::Resource, Animation::collectionName), 70, 10);
      })
      .then([run] {
        const ModelClass* animations = findKind(run->all, ModelClass::Kind::Resource, Animation::collectionName);
        if (contains(run->downloaded, animations)) run->save(animations);
        dropOut(run->downloaded, animations);
        report(80, LABEL_INIT_GAME_DATA);
        const double d = static_cast<double>(run->downloaded.size());
        for (size_t i = 0; i < run->downloaded.size(); ++i) {
          run->downloaded[i]->build();
          report(80 + 10 * static_cast<double>(i + 1) / d);
        }
        report(90, LABEL_SORTING);
        std::vector<Promise<void>> sorts;
        for (auto* c : run->downloaded) {
          if (!c->hasSort()) continue;
          sorts.push_back(c->sort().then([run, d] {
            run->sortDone += 1;
            report(90 + 5 * run->sortDone / d);
          }));
        }
        return platform::all(sorts);
      })
      .then([run] {
        report(95, LABEL_SAVING);
        run->save(run->downloaded);
        report(100, LABEL_FINISHED_INIT);
        for (auto* c : run->all) c->afterPipeline();
        return run->all;
      })
      .otherwise([run](const Error& e) -> CollectionList {
        run->forgetUnsaved();
        throw e;
      })
      .always([] { running = false; });
}

Promise<bool> ModelManager::showDialogToUpdate(ChapterDownloadUi& ui) {
  return ui.ask(LABEL_DIALOG_LOADING_NEXT_CHAPTER).then([&ui](bool yes) -> Promise<bool> {
    if (!yes) return Promise<bool>::rejected(Error(CANCELED_BY_USER));
    ui.hideLoading();
    ui.barLoadingStart();
    return init(true).then([&ui](const CollectionList&) {
      ui.barLoadingStop();
      ui.showLoading();
      return true;
    });
  });
}

}  // namespace qwd
