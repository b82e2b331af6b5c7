#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "connector/CsvTable.h"
#include "models/ModelClass.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// What a chapter download needs of the shell: the question and the busy
// indicator and bar gauge of `Game`. The shell supplies it; it must outlive
// the download it is handed to.
class ChapterDownloadUi {
 public:
  virtual ~ChapterDownloadUi() = default;
  // Shows the tap dialog with `question` and its two buttons; resolves true
  // for Yes, false for No.
  virtual platform::Promise<bool> ask(const std::string& question) = 0;
  virtual void hideLoading() = 0;
  virtual void showLoading() = 0;
  virtual void barLoadingStart() = 0;
  virtual void barLoadingStop() = 0;
};

// The master-data pipeline: brings every collection into memory, from its
// model cache file where one exists and from the static content endpoint
// where the server has a newer version; makes sure the picture and animation
// files of the chapters reached are on the device; builds, sorts and saves
// what was downloaded, and reports its progress. Class-level only.
class ModelManager {
 public:
  ModelManager() = delete;

  // Settings, copied in by the configuration.
  static inline std::string dataSource = "server";
  static inline bool forceUpdate = false;
  static inline bool syncRemote = true;
  // The chapter reached, read from the key-value store at every run.
  static inline double currentChapter = 1;

  static constexpr const char* LABEL_CHECKING_UPDATE = "ゲームデータの更新を確認中";
  static constexpr const char* LABEL_LOADING_UPDATE = "更新のあったゲームデータを読込中";
  static constexpr const char* LABEL_INDEXING = "インデックスの作成中";
  static constexpr const char* LABEL_LOADING_IMAGES = "画像データの読込中";
  static constexpr const char* LABEL_LOADING_ANIMATIONS = "アニメーションの読込中";
  static constexpr const char* LABEL_INIT_GAME_DATA = "ゲームデータの初期化中";
  static constexpr const char* LABEL_SORTING = "ソート処理の実行中";
  static constexpr const char* LABEL_SAVING = "ゲームデータの保存中";
  static constexpr const char* LABEL_FINISHED_INIT = "起動準備完了";
  static constexpr const char* LABEL_DIALOG_LOADING_NEXT_CHAPTER = "次章に必要なデータをダウンロードしますか？";
  static constexpr const char* CANCELED_BY_USER = "canceledByUser";

  using CollectionList = std::vector<const ModelClass*>;

  // Where collections and resource files come from: by default `Get` of
  // `RESTClient` (the source `dataSource` names) and `get` of `RemoteStore`;
  // a tool may put its own in their place (an empty one restores the
  // default). A collection fetch resolves with its raw rows (a list of
  // records) or with nothing (absent) for an empty reply; a resource fetch
  // with the file's bytes.
  using CollectionFetcher = std::function<platform::Promise<platform::Value>(std::string_view collectionName)>;
  using ResourceFetcher = std::function<platform::Promise<std::vector<uint8_t>>(std::string_view path)>;
  static void setCollectionFetcher(CollectionFetcher fetcher);
  static void setResourceFetcher(ResourceFetcher fetcher);
  static platform::Promise<platform::Value> fetchCollection(std::string_view collectionName);
  // True when collections come from the server with no fetcher in its
  // place: then `fetchCollectionTable` gives what `fetchCollection` would,
  // as the table of the CSV reply (null for an empty reply), whose rows are
  // made straight from its cells.
  static bool fetchesTables();
  static platform::Promise<std::shared_ptr<const CsvDocument>> fetchCollectionTable(std::string_view collectionName);
  static platform::Promise<std::vector<uint8_t>> fetchResource(std::string_view path);

  // Receives every progress report: the value as computed, and the gauge
  // text (the current label, " (", the value cut to one decimal, "%)").
  using ProgressListener = std::function<void(double value, const std::string& text)>;
  static void setProgressListener(ProgressListener listener);
  static std::string progressText(const std::string& label, double value);

  // The collections the pipeline handles, in pipeline order.
  static const CollectionList& collectionList();
  // Replaces the collection list (tests and tools that run the pipeline over
  // their own classes); an empty list restores the client's own.
  static void setCollectionList(CollectionList list);
  // The collection names in pipeline order, each at most once: the
  // client's list follows this order.
  static const std::vector<std::string_view>& collectionOrder();

  // Runs the pipeline. Resolves with the collection list when every stage is
  // done; rejects with the first failure (a second run started while one is
  // in progress is refused). `skipCache`: do not read the cache files.
  // A downloaded collection becomes current in its cache file only after the
  // stage that uses its rows succeeded (pictures and animations after their
  // resource stage, the others at the save stage); after a failed run every
  // collection downloaded but not yet saved is downloaded again by the next
  // run. A cache file that cannot be written is logged and the run goes on.
  static platform::Promise<CollectionList> init(bool skipCache = false);
  // Reads every collection of the list from its cache file, one debug line
  // per class. The files are read and decoded side by side on worker
  // threads, which touch no class state; the classes take their rows in on
  // the calling thread, in list order, before this returns.
  static void load();
  // Links the references of every class of `classes` again (see
  // `BaseModel::link`), side by side on worker threads: a class's link
  // writes only its own rows' references and only reads the other classes'
  // rows and dictionaries. Returns when all are linked.
  static void link(const CollectionList& classes);

  // Asks the player whether to download the next chapter's data; on Yes runs
  // the pipeline without the cache files with the bar gauge up. Resolves
  // true when done; rejects with "canceledByUser" on No, with the pipeline's
  // failure otherwise (the bar gauge then stays up).
  static platform::Promise<bool> showDialogToUpdate(ChapterDownloadUi& ui);

  // Forgets every collection of the list and the update list (the state at
  // process start).
  static void clearAll();

  // Every collection forgotten (`clearAll`), the settings, the fetchers, the
  // progress listener and the collection list back to their values at
  // process start.
  static void resetClassState();
};

}  // namespace qwd
