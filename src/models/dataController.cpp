/*
 * Builds the one facade with its lists for the run and answers the simpler questions of the
 * screens. Questions about the player read Me::my at the moment of the call and fall back to a
 * default while it is null, so they work before sign-in. Changes of the player arrive at update(),
 * which empties the cached view objects. Sort orders go to local storage, and the chapter view is
 * delivered through a promise because its picture loads later.
 */
#include "models/dataController.h"

#include <algorithm>
#include <array>

#include "models/io/LocalKVS.h"
#include "models/statics/Area.h"
#include "models/statics/Chapter.h"
#include "models/statics/Growth.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// Rarity and lot-group symbols and their labels.
struct SymbolLabel {
  std::string_view symbol;
  const char* label;
};
constexpr std::array<SymbolLabel, 10> kSymbolLabels = {{
    {"ESA", "強化用兵士"},
    {"ESA1", "強化用兵士"},
    {"ESA2", "強化用兵士"},
    {"N", "兵士"},
    {"HN", "兵士"},
    {"R", "兵士"},
    {"HR", "兵士"},
    {"SR", "兵士"},
    {"SSR", "兵士"},
    {"SH", "罪人"},
}};

std::string sortKey(const std::string& context) { return "_sortConfig-" + context; }

}  // namespace

dataController* dataController::instance = nullptr;

dataController::dataController(ModelManager::CollectionList models) {
  // Thrown before any member is filled; the destructor does not run for an object whose
  // constructor throws, so the living facade stays registered.
  if (instance) throw platform::Error(SECOND_INSTANCE);
  models_ = std::move(models);
  // The assignment copies the cached rows, so this list survives when update() empties the cache.
  titleDataArray = makeTitleDataArray();
  placeExpricateArray = makePlaceExpricateArray();
  itemsEventArray = makeItemsEventArray();
  cardsEventArray = makeCardsEventArray();
  updateAreaArray();
  // Set last: if a builder above throws, no half-built facade is left behind, but while they run
  // getInstance() still gives null.
  instance = this;
}

dataController::~dataController() {
  // After resetClassState() another facade may have registered; the test keeps this one from
  // clearing it.
  if (instance == this) instance = nullptr;
}

std::vector<dataController::ItemsEventRow> dataController::makeItemsEventArray() {
  return {{false, 1, "potion", "potionMc"}, {false, 2, "sp_potion", "sp_potionMc"}};
}

std::vector<dataController::CardsEventRow> dataController::makeCardsEventArray() {
  return {{false, 3, "soliderCardBase"}, {false, 4, "soliderCardBase"}};
}

void dataController::update() {
  cache_.partyDataArray.reset();
  cache_.titleDataArray.reset();
  // Lets a build that is still running see that its result belongs to an earlier state and must
  // not be cached.
  ++cache_.generation;
}

void dataController::saveSortConfig(const std::string& value, const std::string& context) {
  LocalKVS::save(sortKey(context), platform::Value(value));
}

std::optional<std::string> dataController::getSortConfig(const std::string& context) {
  platform::Value v = LocalKVS::load(sortKey(context));
  // A stored value that is not text counts as nothing saved.
  if (!v.isText()) return std::nullopt;
  return v.asText();
}

std::optional<std::string> dataController::symbol2Name(std::string_view symbol) {
  for (const auto& entry : kSymbolLabels)
    if (entry.symbol == symbol) return std::string(entry.label);
  return std::nullopt;
}

std::vector<double> dataController::getLevelParams(const std::string& jobSID, const std::string& rarity,
                                                   double level) {
  return Growth::getParamArray(platform::Record{{"jobSID", jobSID}, {"rarity", rarity}, {"level", level}});
}

int dataController::numOfNewMembers() const {
  if (!Me::my) return 0;
  int n = 0;
  for (const auto& card : Me::my->cardsOwned().array())
    if (!card->hasBeenRead()) ++n;
  return n;
}

int dataController::numOfNewCards() const {
  return Me::my ? static_cast<int>(Me::my->cardSIDsNotReadYet().size()) : 0;
}

platform::Promise<ChapterView> dataController::getCurrentChapterObject() {
  using P = platform::Promise<ChapterView>;
  // A player who has played nothing yet is in the first chapter.
  const int number = std::max(1, Me::my ? Me::my->getCurrentChapter() : 1);
  auto chapter = Chapter::findOneByNumber(number);
  if (!chapter) return P::rejected(platform::Error("chapter-" + std::to_string(number) + " : nullです"));
  auto image = chapter->image.row();
  if (!image) return P::rejected(platform::Error("chapter-" + std::to_string(number) + ": image : nullです"));
  // The lambda holds `chapter` so that the row lives until the picture has loaded.
  return image->getLoaderPromise().then([chapter, number](const std::shared_ptr<const platform::BitmapData>& picture) {
    ChapterView view;
    view.number = number;
    view.name = chapter->name.str();
    view.outlineText = chapter->outlineText.str();
    for (const auto& sid : chapter->storyEventSIDs) view.storyEvents.emplace_back(sid.view());
    // Casts away const without copying: the view shares the loaded bitmap, so drawing into it
    // would change it for every other holder.
    view.image = std::const_pointer_cast<platform::BitmapData>(picture);
    return view;
  });
}

int dataController::getCountOfPlayedEventsIn(const std::vector<std::string>& storyEventSIDs) const {
  if (!Me::my) return 0;
  // Counts list entries, so an id listed twice and played counts 2.
  return static_cast<int>(std::count_if(storyEventSIDs.begin(), storyEventSIDs.end(),
                                        [](const std::string& sid) { return Me::my->hasEventPlayed(sid); }));
}

}  // namespace qwd
