#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "models/BaseModel.h"
#include "models/ResourceFile.h"
#include "platform/core/Promise.h"

namespace qwd {

// The rows of a resource class in collection order, held for as long as
// this lives (see `ModelClass::resourceRows`), without a handle per row.
class ResourceRows {
 public:
  ResourceRows() = default;
  template <class Self>
  explicit ResourceRows(std::shared_ptr<const std::vector<std::shared_ptr<Self>>> rows)
      : size_(rows ? rows->size() : 0),
        base_(Self::basePath),
        rows_(std::move(rows)),
        at_([](const void* held, size_t i) -> ResourceFile& {
          return *(*static_cast<const std::vector<std::shared_ptr<Self>>*>(held))[i];
        }) {}

  size_t size() const { return size_; }
  ResourceFile& operator[](size_t i) const { return at_(rows_.get(), i); }
  // Where the rows' files lie (the class's `basePath`).
  std::string_view base() const { return base_; }

 private:
  size_t size_ = 0;
  std::string_view base_;
  std::shared_ptr<const void> rows_;
  ResourceFile& (*at_)(const void*, size_t) = nullptr;
};

// A master-data model class as the pipeline handles it, whatever its row
// type: one instance per class (see `modelClass<Self>()`).
class ModelClass {
 public:
  enum class Kind { Collection, Relation, Resource };
  // A declared column, in CSV order.
  struct Column {
    std::string_view name;
    FieldKind kind;
    Convention convention;
  };

  virtual ~ModelClass() = default;
  virtual std::string_view collectionName() const = 0;
  virtual Kind kind() const = 0;
  // The collection a relation writes into (null for other classes).
  virtual const ModelClass* relationTarget() const = 0;

  virtual bool load() const = 0;
  // `load` in two steps: the returned call makes what was read the class's
  // rows (true) or says there was no usable file (false). The read itself
  // touches no class state and may run on a worker thread, alongside the
  // reads of other classes; the returned call runs on the event thread.
  virtual std::function<bool()> readCache() const = 0;
  // The class's model cache file opened for a read in pieces that many
  // threads can share (see `CacheFileRead`); null when there is no usable
  // file. Touches no class state.
  virtual std::unique_ptr<CacheFileRead> openCache() const = 0;
  virtual platform::Promise<bool> update() const = 0;
  virtual void makeDic() const = 0;
  virtual void link() const = 0;
  // `link` in parts that may run side by side (see `BaseModel::beginLink`).
  virtual size_t beginLink() const = 0;
  virtual void linkPart(size_t k) const = 0;
  virtual void endLink() const = 0;
  virtual void build() const = 0;
  virtual bool hasSort() const = 0;
  virtual platform::Promise<void> sort() const = 0;
  virtual void save() const = 0;
  // Forgets that the rows in memory are current: the next `update`
  // downloads the collection again whatever the update times say.
  virtual void markStale() const = 0;
  // The class's work after the whole pipeline (the experience tables).
  virtual void afterPipeline() const = 0;
  virtual void clear() const = 0;
  virtual void dump() const = 0;
  virtual size_t size() const = 0;
  // The rows whose files the resource stages check (resource classes only;
  // none for the others).
  virtual ResourceRows resourceRows() const = 0;
  virtual std::vector<Column> columns() const = 0;
};

template <class Self>
class ModelClassOf final : public ModelClass {
 public:
  std::string_view collectionName() const override { return Self::collectionName; }
  Kind kind() const override {
    if constexpr (std::is_base_of_v<ResourceFile, Self>) return Kind::Resource;
    else if constexpr (requires { typename Self::Target; }) return Kind::Relation;
    else return Kind::Collection;
  }
  const ModelClass* relationTarget() const override;
  bool load() const override { return Self::load(); }
  std::function<bool()> readCache() const override {
    auto file = Self::openCache();
    if (!file) return [] { return false; };
    file->readAll();
    return file->finish();
  }
  std::unique_ptr<CacheFileRead> openCache() const override { return Self::openCache(); }
  platform::Promise<bool> update() const override { return Self::update(); }
  void makeDic() const override { Self::makeDic(); }
  void link() const override { Self::link(); }
  size_t beginLink() const override { return Self::beginLink(); }
  void linkPart(size_t k) const override { Self::linkPart(k); }
  void endLink() const override { Self::endLink(); }
  void build() const override { BaseModel<Self>::build(); }
  bool hasSort() const override { return requires(const Self& r) { Self::sortKey(r); }; }
  platform::Promise<void> sort() const override {
    if constexpr (requires(const Self& r) { Self::sortKey(r); }) {
      return Self::sort().then([](const auto&) {});
    } else {
      return platform::Promise<void>::resolved();
    }
  }
  void save() const override { Self::save(); }
  void markStale() const override { Self::markStale(); }
  void afterPipeline() const override {
    if constexpr (requires { Self::afterPipeline(); }) Self::afterPipeline();
  }
  void clear() const override { Self::clear(); }
  void dump() const override { Self::dump(); }
  size_t size() const override { return Self::instances().size(); }
  ResourceRows resourceRows() const override {
    if constexpr (std::is_base_of_v<ResourceFile, Self>) return ResourceRows(Self::sharedInstances());
    else return ResourceRows();
  }
  std::vector<Column> columns() const override {
    std::vector<Column> out;
    for (const auto& f : Self::schema().fields())
      if (f.column) out.push_back(Column{f.name, f.kind, f.convention});
    return out;
  }
};

// The one handle of model class Self.
template <class Self>
const ModelClass& modelClass() {
  static const ModelClassOf<Self> instance;
  return instance;
}

template <class Self>
const ModelClass* ModelClassOf<Self>::relationTarget() const {
  if constexpr (requires { typename Self::Target; }) return &modelClass<typename Self::Target>();
  else return nullptr;
}

}  // namespace qwd
