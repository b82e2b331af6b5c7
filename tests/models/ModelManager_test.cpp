#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "PipelineFixture.h"
#include "platform/core/Log.h"
#include "models/io/LocalStore.h"

namespace testmodels {
namespace {

using qwd::ModelManager;
namespace fs = std::filesystem;

using Labels = std::vector<const char*>;

// The gauge reports of a run, computed from the stage rules: n classes in
// the list, image and animation rows, d classes built (downloaded, without
// the resource classes) of which s sort.
std::vector<std::pair<double, std::string>> expectedProgress(int n, int images, int anims, int d, int s) {
  std::vector<std::pair<double, std::string>> out;
  std::string label;
  // A call without a label keeps the last one, so the steps of a stage repeat the text the stage
  // began with.
  auto at = [&](double v, const char* l = nullptr) {
    if (l) label = l;
    out.emplace_back(v, ModelManager::progressText(label, v));
  };
  at(0, ModelManager::LABEL_CHECKING_UPDATE);
  at(5, ModelManager::LABEL_LOADING_UPDATE);
  // The last step of a stage reaches the value at which the next begins, so 40 is reported twice,
  // under two labels. The reports are compared as exact doubles, so these formulas must be
  // calculated the way the pipeline does it.
  for (int i = 1; i <= n; ++i) at(5 + 35.0 * i / n);
  at(40, ModelManager::LABEL_INDEXING);
  for (int i = 1; i <= n; ++i) at(40 + 5.0 * i / n);
  at(45, ModelManager::LABEL_LOADING_IMAGES);
  for (int i = 1; i <= images; ++i) at(45 + 25.0 * i / images);
  at(70, ModelManager::LABEL_LOADING_ANIMATIONS);
  for (int i = 1; i <= anims; ++i) at(70 + 10.0 * i / anims);
  at(80, ModelManager::LABEL_INIT_GAME_DATA);
  for (int i = 1; i <= d; ++i) at(80 + 10.0 * i / d);
  at(90, ModelManager::LABEL_SORTING);
  // The share is taken of d, not of s: with d = 4 and s = 1 the only step reports 90 + 5 / 4 =
  // 91.25 and the gauge then jumps to 95. With d and s both 0 the loop does not run, so nothing is
  // divided by zero.
  for (int i = 1; i <= s; ++i) at(90 + 5.0 * i / d);
  at(95, ModelManager::LABEL_SAVING);
  at(100, ModelManager::LABEL_FINISHED_INIT);
  return out;
}

TEST(ProgressText, CutsToOneDecimal) {
  // Rounding would give 57.3 here, and 100.0 for the 99.99 below, before the work is done.
  EXPECT_EQ(ModelManager::progressText("画像データの読込中", 57.26), "画像データの読込中 (57.2%)");
  EXPECT_EQ(ModelManager::progressText("ゲームデータの更新を確認中", 0), "ゲームデータの更新を確認中 (0.0%)");
  // The double nearest to 0.3 lies slightly below it, so cutting its exact digits would show 0.2.
  EXPECT_EQ(ModelManager::progressText("x", 0.3), "x (0.3%)");
  EXPECT_EQ(ModelManager::progressText("x", 99.99), "x (99.9%)");
  EXPECT_EQ(ModelManager::progressText("x", 100), "x (100.0%)");
}

TEST(CollectionOrder, TheClientListFollowsThePipelineOrder) {
  ModelManager::setCollectionList({});
  const auto& order = ModelManager::collectionOrder();
  ASSERT_EQ(order.size(), 49u);
  EXPECT_EQ(order.back(), "coattacks");
  // `pos` only moves forward. Names in the order that have no class in the list are passed over,
  // while a class out of turn drives `pos` to the end and fails the assertion.
  size_t pos = 0;
  for (const auto* c : ModelManager::collectionList()) {
    while (pos < order.size() && order[pos] != c->collectionName()) ++pos;
    ASSERT_LT(pos, order.size()) << c->collectionName() << " is out of order";
  }
}

TEST_F(PipelineFixture, ColdStartDownloadsBuildsSortsAndSavesEverything) {
  auto p = run();
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  // The six are config, images, animations and the three test classes; the update list is
  // requested too but not counted.
  EXPECT_EQ(p.value().size(), 6u);

  // The update list has to come first, because its times decide which collections are downloaded.
  // The targets come before the relation and the samples that look them up.
  EXPECT_EQ(servers.takeCollectionRequests(),
            (std::vector<std::string>{"updates", "config", "images", "animations", "t_targets", "t_targetrels", "t_samples"}));
  EXPECT_EQ(servers.takeFileRequests(), (std::vector<std::string>{"images/pic1.png", "swfs/boss.anim"}))
      << "chapter 3 is not reached";
  // Six classes, two image rows and one animation row. Four classes are built, since images and
  // animations are resource classes, and only Sample sorts. The picture of chapter 3 counts as a
  // step although it is not fetched.
  EXPECT_EQ(progress, expectedProgress(6, 2, 1, 4, 1));

  for (const char* name : {"config", "images", "animations", "t_targets", "t_targetrels", "t_samples"})
    EXPECT_TRUE(fs::exists(qwd::LocalStore::cacheDir() / ("mdl_" + std::string(name)))) << name;
  EXPECT_TRUE(fs::exists(qwd::LocalStore::cacheDir() / "images/pic1.png"));
  EXPECT_FALSE(fs::exists(qwd::LocalStore::cacheDir() / "images/pic3.png"));

  EXPECT_EQ(qwd::Config::trapFindFirst(), 30);
  EXPECT_EQ(qwd::Config::skillAtBase(), 7);
  // Built, sorted, related.
  ASSERT_EQ(Sample::instances().size(), 2u);
  EXPECT_EQ(Sample::instances()[0]->staticID, "s1");
  auto s2 = Sample::findOneBySID("s2");
  EXPECT_EQ(s2->target->label, "one");
  EXPECT_EQ(s2->targets.size(), 2u);
  EXPECT_EQ(Target::findOneBySID("t2")->boost, 2.5);
  EXPECT_EQ(qwd::Update::findOneBySID("t_samples")->updatedStr, "2014/07/01 12:00:00");
}

TEST_F(PipelineFixture, WarmStartDownloadsNothingAndYieldsEqualRows) {
  ASSERT_TRUE(run().isFulfilled());
  // Taken before the restart, while the rows made from the downloads are still in memory.
  const std::string cold = snapshot();
  servers.takeCollectionRequests();
  servers.takeFileRequests();

  restart();
  auto p = run();
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  // The update list is asked for on a warm start too, as there is no other way to learn that the
  // cache is still current.
  EXPECT_EQ(servers.takeCollectionRequests(), std::vector<std::string>{"updates"});
  EXPECT_TRUE(servers.takeFileRequests().empty());
  EXPECT_EQ(snapshot(), cold);
  EXPECT_EQ(progress, expectedProgress(6, 2, 1, 0, 0)) << "80 to 90 and 90 to 95 without steps";
  // References of restored rows point at the rows in memory now.
  EXPECT_EQ(Sample::findOneBySID("s2")->target.get(), Target::findOneBySID("t1").get());
  // No class is built in this run, so the relation does not write again and the value can only
  // come from the saved target row.
  EXPECT_EQ(Target::findOneBySID("t1")->boost, 1.5) << "the related field was saved with its target";
}

TEST_F(PipelineFixture, ANewerRemoteTimeDownloadsOnlyThatCollection) {
  ASSERT_TRUE(run().isFulfilled());
  servers.takeCollectionRequests();
  // The later time is what makes the cached collection out of date; the new points show that the
  // new rows are really used.
  servers.put("t_samples", samplesCsv("5,6"), "2014-07-02 00:00:00");
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(servers.takeCollectionRequests(), (std::vector<std::string>{"updates", "t_samples"}));
  EXPECT_EQ(Sample::findOneBySID("s2")->points, platform::Value(platform::Value::List{5, 6}));
  // One class is built and sorted, so its sorting step is 90 + 5 * 1 / 1 = 95, the value the
  // saving stage then reports again.
  EXPECT_EQ(progress, expectedProgress(6, 2, 1, 1, 1));

  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(servers.takeCollectionRequests(), std::vector<std::string>{"updates"});
  EXPECT_EQ(Sample::findOneBySID("s2")->points, platform::Value(platform::Value::List{5, 6})) << "saved";
}

TEST_F(PipelineFixture, ARelationIsAppliedAgainWhenOnlyItsTargetWasDownloaded) {
  ASSERT_TRUE(run().isFulfilled());
  // The new target rows arrive without a boost, and the relation itself has not changed. Its
  // restored rows therefore have to be applied once more, or the boost would be lost.
  servers.put("t_targets", "staticID,label\nt1,uno\nt2,dos\n", "2014-07-02 00:00:00");
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(Target::findOneBySID("t1")->label, "uno");
  EXPECT_EQ(Target::findOneBySID("t1")->boost, 1.5) << "the new target rows got the relation's fields";
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(Target::findOneBySID("t2")->boost, 2.5) << "and kept them after a restart";
}

TEST_F(PipelineFixture, ARelationDownloadedAloneReachesItsTargetAfterARestart) {
  ASSERT_TRUE(run().isFulfilled());
  // This is the opposite case: the target rows come from the cache and only the relation is new.
  // The changed target has to be saved as well, since the last run below downloads nothing and
  // builds nothing that could write the 9 again.
  servers.put("t_targetrels", "targetSID,boost\nt1,9\n", "2014-07-02 00:00:00");
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(Target::findOneBySID("t1")->boost, 9);
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(Target::findOneBySID("t1")->boost, 9) << "the target was saved with the relation's write";
}

TEST_F(PipelineFixture, AFailureAtAnyStepRejectsAndTheNextRunSucceeds) {
  struct Fault {
    const char* name;
    std::function<void()> on, off;
  };
  // The faults follow the order of the stages. For the picture fetch the files are asked for on a
  // local port where no server is expected to listen. The build error comes from the empty number
  // in 1,,2, and its mended rows carry a time one second later.
  const Fault faults[] = {
      {"update list", [&] { servers.garble("updates", true); }, [&] { servers.garble("updates", false); }},
      {"first collection", [&] { servers.garble("config", true); }, [&] { servers.garble("config", false); }},
      {"last collection", [&] { servers.garble("t_samples", true); }, [&] { servers.garble("t_samples", false); }},
      {"picture fetch",
       [&] { useSources(servers.statics.url("collections/"), "http://127.0.0.1:1/"); },
       [&] { useSources(servers.statics.url("collections/"), servers.resources.url("resources/")); }},
      {"build error",
       [&] { servers.put("t_samples", samplesCsv("1,,2"), "2014-07-01 12:00:00"); },
       [&] { servers.put("t_samples", samplesCsv("1,2"), "2014-07-01 12:00:01"); }},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    // Each fault needs a cold start: with the collections and files of the last round in the
    // cache, most of the faults would not be met at all.
    fs::remove_all(qwd::LocalStore::cacheDir());
    restart();
    f.on();
    auto bad = run();
    ASSERT_TRUE(bad.isRejected()) << "a fault fails the run";
    EXPECT_FALSE(bad.error().message().empty());
    f.off();
    // There is no restart before this run, so the same process has to recover from what its failed
    // run left in memory.
    auto good = run();
    ASSERT_TRUE(good.isFulfilled()) << good.error().message();
    EXPECT_EQ(Sample::instances().size(), 2u);
    EXPECT_EQ(progress.back().first, 100);
  }
}

// A collection becomes current in the cache only once the stage that uses
// its rows has passed: a server mended without a new update time is then
// downloaded again, in this process and after a restart.
TEST_F(PipelineFixture, AFailedRunCachesNothingItDownloadedSoAMendedServerIsUsed) {
  const std::string images = "staticID,name,chapter,updatedStr\npic1.png,first,1,2014-01-01 00:00:00\n";
  struct Fault {
    const char* name;
    std::function<void()> on, off;
    const char* cacheFile;  // must not exist after the failed run
  };
  // Each pair keeps the same update time for the bad and the mended content. If the failed run had
  // cached the collection, it would look current now and the mended rows would not be downloaded.
  const Fault faults[] = {
      {"an image name that leaves its folder",
       [&] { servers.put("images", images + "../x.png,bad,1,2014-01-01 00:00:00\n", "2014-07-01 12:00:00"); },
       [&] { servers.put("images", images, "2014-07-01 12:00:00"); }, "mdl_images"},
      {"a picture body that is no picture",
       [&] { servers.putFile("images/pic1.png", "<html>error</html>"); },
       [&] { servers.putFile("images/pic1.png", pictureFile(1)); }, "mdl_images"},
      {"a build error",
       [&] { servers.put("t_samples", samplesCsv("1,,2"), "2014-07-01 12:00:00"); },
       [&] { servers.put("t_samples", samplesCsv("1,2"), "2014-07-01 12:00:00"); }, "mdl_t_samples"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    fs::remove_all(qwd::LocalStore::cacheDir());
    restart();
    f.on();
    ASSERT_TRUE(run().isRejected());
    // The rows were downloaded and the failure came later, so a missing file shows that the saving
    // waits for the stage that uses them.
    EXPECT_FALSE(fs::exists(qwd::LocalStore::cacheDir() / f.cacheFile));
    f.off();
    auto retry = run();
    ASSERT_TRUE(retry.isFulfilled()) << retry.error().message();
    EXPECT_TRUE(fs::exists(qwd::LocalStore::cacheDir() / f.cacheFile));
    // The third run starts from the files the retry wrote and shows that they can be read back.
    restart();
    auto later = run();
    ASSERT_TRUE(later.isFulfilled()) << later.error().message();
    EXPECT_EQ(Sample::instances().size(), 2u);
    EXPECT_TRUE(qwd::Image::findOneBySID("pic1.png"));
  }
}

TEST_F(PipelineFixture, ACacheFileThatCannotBeWrittenIsLoggedAndTheRunGoesOn) {
  // A folder with the name of the file stands in the way, so the write fails whatever rights the
  // user of the test has.
  fs::create_directories(qwd::LocalStore::cacheDir() / "mdl_t_samples");
  fs::create_directories(qwd::LocalStore::cacheDir() / "images" / "pic1.png");
  platform::LogCapture log;
  auto p = run();
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  EXPECT_EQ(Sample::instances().size(), 2u);
  EXPECT_TRUE(log.contains("cache file of t_samples not written, going on without it")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("images/pic1.png not kept in the cache")) << testing::PrintToString(log.lines());
  // The next start downloads the collection again rather than trusting a file it lacks.
  servers.takeCollectionRequests();
  restart();
  ASSERT_TRUE(run().isFulfilled());
  const auto asked = servers.takeCollectionRequests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "t_samples"), asked.end());
}

TEST_F(PipelineFixture, AnAnimationFetchFailureRejects) {
  // The first half of the test has the server answer with an empty body; the second half makes the
  // fetch itself fail.
  servers.putFile("swfs/boss.anim", "");
  auto empty = run();
  ASSERT_TRUE(empty.isRejected()) << "an empty body is no animation";
  EXPECT_NE(empty.error().message().find("swfs/boss.anim is not an animation"), std::string::npos)
      << empty.error().message();
  EXPECT_FALSE(fs::exists(qwd::LocalStore::cacheDir() / "swfs/boss.anim"));
  EXPECT_FALSE(fs::exists(qwd::LocalStore::cacheDir() / "mdl_animations"));
  servers.putFile("swfs/boss.anim", animationFile(12));
  restart();
  // Collections still come from the working server, only files cannot be fetched.
  useSources(servers.statics.url("collections/"), "http://127.0.0.1:1/");
  // pic1.png is on the device already, so the first fetch is the animation.
  auto p = run();
  ASSERT_TRUE(p.isRejected());
  // Position 0 means that the last report begins with the label of the animation stage, so the run
  // got past the pictures and stopped there.
  EXPECT_EQ(progress.back().second.find(ModelManager::LABEL_LOADING_ANIMATIONS), 0u) << progress.back().second;
}

TEST_F(PipelineFixture, DamagedCacheFilesAreDownloadedAgain) {
  ASSERT_TRUE(run().isFulfilled());
  const std::string cold = snapshot();
  const fs::path file = qwd::LocalStore::cacheDir() / "mdl_t_samples";
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), {});
  in.close();
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // The damage is at the end, a third of the way in, and in the fifth byte, which its case treats
  // as the version. All three have to be noticed on loading and lead to a new download, not to a
  // failed run.
  const Case cases[] = {
      {"truncated", [](auto& b) { b.resize(b.size() - 9); }},
      {"bit flipped", [](auto& b) { b[b.size() / 3] ^= 0x04; }},
      {"another version", [](auto& b) { b[4] ^= 0x7f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so the cases do not add up.
    auto bytes = good;
    c.damage(bytes);
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    servers.takeCollectionRequests();
    restart();
    auto p = run();
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    // Only the damaged collection is asked for again; the other cache files stay in use.
    EXPECT_EQ(servers.takeCollectionRequests(), (std::vector<std::string>{"updates", "t_samples"}));
    EXPECT_EQ(snapshot(), cold);
  }
}

TEST_F(PipelineFixture, ForceUpdateDownloadsEveryCollection) {
  ASSERT_TRUE(run().isFulfilled());
  servers.takeCollectionRequests();
  ModelManager::forceUpdate = true;
  restart();
  ASSERT_TRUE(run().isFulfilled());
  // The flag is static and outlives the restart, so it has to be put back or later runs would
  // download everything too.
  ModelManager::forceUpdate = false;
  // Seven is the update list and the six collections.
  EXPECT_EQ(servers.takeCollectionRequests().size(), 7u);
}

TEST_F(PipelineFixture, CurrentChapterComesFromTheStore) {
  // Only a stored number counts: absent, 0, the text 3 and NaN fall back to chapter 1, while the
  // number 2 is taken as it is.
  const std::pair<platform::Value, double> cases[] = {
      {platform::Value(), 1}, {0, 1}, {"3", 1}, {qwd::kNaN, 1}, {2, 2}};
  for (const auto& [stored, want] : cases) {
    // An absent value means that the store has no entry, so the entry left by an earlier case is
    // removed and nothing is saved.
    if (stored.isAbsent()) qwd::LocalKVS::remove("currentChapter");
    else qwd::LocalKVS::save("currentChapter", stored);
    restart();
    ASSERT_TRUE(run().isFulfilled());
    EXPECT_EQ(ModelManager::currentChapter, want) << stored.debugString();
  }
}

// The shell's side of the chapter download.
class FakeUi : public qwd::ChapterDownloadUi {
 public:
  // The answer is fixed beforehand and given at once, so no tap is needed. The calls are recorded
  // in order, which lets a test compare the whole sequence.
  explicit FakeUi(bool answer) : answer_(answer) {}
  platform::Promise<bool> ask(const std::string& q) override {
    calls.push_back("ask:" + q);
    return platform::Promise<bool>::resolved(answer_);
  }
  void hideLoading() override { calls.push_back("hideLoading"); }
  void showLoading() override { calls.push_back("showLoading"); }
  void barLoadingStart() override { calls.push_back("barLoadingStart"); }
  void barLoadingStop() override { calls.push_back("barLoadingStop"); }
  std::vector<std::string> calls;

 private:
  bool answer_;
};

TEST_F(PipelineFixture, ChapterDownloadAsksAndFetchesTheNewChaptersFiles) {
  ASSERT_TRUE(run().isFulfilled());
  servers.takeCollectionRequests();
  servers.takeFileRequests();
  // The chapter moves on in the store after the run, so the files of chapter 3 are not on the
  // device when the dialog opens.
  qwd::LocalKVS::save("currentChapter", 3);

  FakeUi no(false);
  auto declined = ModelManager::showDialogToUpdate(no);
  ASSERT_TRUE(pump(declined));
  ASSERT_TRUE(declined.isRejected());
  EXPECT_EQ(declined.error().message(), "canceledByUser");
  // A refusal ends the matter before the servers are asked for anything.
  EXPECT_TRUE(servers.takeCollectionRequests().empty());
  EXPECT_EQ(no.calls, std::vector<std::string>{std::string("ask:") + "次章に必要なデータをダウンロードしますか？"});

  FakeUi yes(true);
  auto accepted = ModelManager::showDialogToUpdate(yes);
  ASSERT_TRUE(pump(accepted, 10000));
  ASSERT_TRUE(accepted.isFulfilled()) << accepted.error().message();
  // The loading display makes way before the bar starts and returns only after the bar has
  // stopped.
  EXPECT_EQ(yes.calls, (std::vector<std::string>{std::string("ask:") + "次章に必要なデータをダウンロードしますか？",
                                                 "hideLoading", "barLoadingStart", "barLoadingStop", "showLoading"}));
  // The files of chapter 1 are on the device already, so only the new picture is fetched.
  EXPECT_EQ(servers.takeFileRequests(), std::vector<std::string>{"images/pic3.png"});
}

TEST_F(PipelineFixture, AFailedChapterDownloadLeavesTheBarGauge) {
  ASSERT_TRUE(run().isFulfilled());
  // Garbled only after the first run, which has to succeed for the dialog to have something to
  // update.
  servers.garble("updates", true);
  FakeUi yes(true);
  auto p = ModelManager::showDialogToUpdate(yes);
  ASSERT_TRUE(pump(p, 10000));
  ASSERT_TRUE(p.isRejected());
  // Neither barLoadingStop nor showLoading follows on a failure, so code that handles the
  // rejection must not count on them.
  EXPECT_EQ(yes.calls.back(), "barLoadingStart");
}

TEST_F(PipelineFixture, ResourceFilesAreFetchedAgainOnlyWhenOlderThanTheirRow) {
  ASSERT_TRUE(run().isFulfilled());
  servers.takeFileRequests();
  const fs::path pic = qwd::LocalStore::cacheDir() / "images/pic1.png";
  // A row time later than the file's: fetched again and replaced.
  servers.put("images",
              "staticID,name,chapter,updatedStr\n"
              "pic1.png,first,1,2099-01-01 00:00:00\n"
              "pic3.png,third,3,2014-01-01 00:00:00\n"
              "odd.png,odd,1,not a date\n",
              "2014-07-02 00:00:00");
  // The new content differs from the first, so the comparison below can tell a replaced file from
  // a kept one.
  servers.putFile("images/pic1.png", pictureFile(2));
  servers.putFile("images/odd.png", pictureFile(4));
  restart();
  ASSERT_TRUE(run().isFulfilled());
  // odd.png is asked for here simply because it is new. Only the second start shows that an
  // unreadable time also makes a file count as out of date. The picture of chapter 3 is still left
  // out.
  EXPECT_EQ(servers.takeFileRequests(), (std::vector<std::string>{"images/pic1.png", "images/odd.png"}));
  std::ifstream in(pic);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), pictureFile(2));
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(servers.takeFileRequests(), (std::vector<std::string>{"images/pic1.png", "images/odd.png"}))
      << "no file time is later than 2099 or than an invalid date";
}

// The picture stage looks the cache folder up once for the rows it passes in
// a turn: a folder that goes while the client runs is still made again, by
// the writes of the files it then fetches, and the next start finds them.
TEST_F(PipelineFixture, ACacheFolderRemovedDuringThePictureStageIsMadeAgainByItsDownloads) {
  ASSERT_TRUE(run().isFulfilled());
  servers.takeFileRequests();
  restart();
  // The stage reports several times with the same label. Without this flag each report would
  // remove the folder again, along with files just fetched.
  bool removed = false;
  // The listener has to go on recording the reports, since the progress check below compares them.
  ModelManager::setProgressListener([&](double v, const std::string& text) {
    progress.emplace_back(v, text);
    // The first report with this label is the one at 45, before any picture row is passed, so both
    // files are gone when their rows are looked at.
    if (!removed && text.starts_with(ModelManager::LABEL_LOADING_IMAGES)) {
      removed = true;
      fs::remove_all(dir.path() / "cache");
    }
  });
  auto p = run();
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  ASSERT_TRUE(removed);
  EXPECT_EQ(servers.takeFileRequests(), (std::vector<std::string>{"images/pic1.png", "swfs/boss.anim"}))
      << "the files went with the folder";
  // The tag file marks a folder as a cache. Its return shows that the cache folder is set up in
  // full again and not just made as a parent of the pictures.
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "cache" / "CACHEDIR.TAG"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "cache" / "images" / "pic1.png"));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "cache" / "swfs" / "boss.anim"));
  EXPECT_EQ(progress, expectedProgress(6, 2, 1, 0, 0)) << "the same reports as any warm start";

  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_TRUE(servers.takeFileRequests().empty()) << "the files fetched again were kept";
}

TEST_F(PipelineFixture, AnimationsLoadAsPassiveDataAndGiveTheSameMain) {
  ASSERT_TRUE(run().isFulfilled());
  auto boss = qwd::Animation::findOneBySID("boss.anim");
  ASSERT_TRUE(boss);
  // Both calls come before the loop runs, so the second is made while the first may still be
  // loading; the two must end with the same object.
  auto a = boss->getMoviePromise();
  auto b = boss->getMoviePromise();
  loop.drain();
  ASSERT_TRUE(a.isFulfilled()) << a.error().message();
  EXPECT_EQ(a.value().get(), b.value().get());
  EXPECT_EQ(a.value()->frames, 12);
  EXPECT_EQ(a.value()->labels.at("start"), 1);
}

TEST_F(PipelineFixture, AMissingAnimationShowsTheNoticeThenRejects) {
  ASSERT_TRUE(run().isFulfilled());
  // The file goes only after the run, so the row exists while its data is missing.
  fs::remove(qwd::LocalStore::cacheDir() / "swfs/boss.anim");
  // Lets the test decide when the notice counts as tapped, and so look at the promise before and
  // after.
  platform::Deferred<void> tapped;
  std::vector<std::string> shown;
  qwd::Animation::setNotice([&](const std::string& text) {
    shown.push_back(text);
    return tapped.promise();
  });
  auto p = qwd::Animation::findOneBySID("boss.anim")->getMoviePromise();
  loop.drain();
  EXPECT_TRUE(p.isPending()) << "until the notice is tapped";
  EXPECT_EQ(shown, std::vector<std::string>{"SWFファイルがダウンロードされていません: boss.anim"});
  tapped.resolve();
  loop.drain();
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), "SWFファイルがダウンロードされていません: boss.anim");
  // The notice holds references to `shown` and `tapped`, which end with this test, so it must not
  // stay set.
  qwd::Animation::setNotice(nullptr);
}

}  // namespace
}  // namespace testmodels

namespace testmodels {
namespace {

TEST_F(PipelineFixture, ARowWithoutTimeIsFetchedAgainWhenItsCollectionIsDownloadedAgain) {
  // The last cell of the row is empty, so the row has no time of its own to compare with the
  // file's.
  servers.put("images", "staticID,name,chapter,updatedStr\npic1.png,first,1,\n", "2014-07-01 12:00:00");
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(servers.takeFileRequests(), (std::vector<std::string>{"images/pic1.png", "swfs/boss.anim"}));

  // Restored rows keep the moment they were made, before the file was written.
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_TRUE(servers.takeFileRequests().empty());

  // A new download makes the row anew, after the file was written: the file
  // dates from a day before the clock's now.
  const auto written = std::chrono::sys_time<std::chrono::milliseconds>(
      std::chrono::milliseconds(clock.wallMs() - 24 * 3600 * 1000));
  // The time is worked out from the fixture's clock and converted to the file clock, whose
  // starting point may differ from that of the system clock.
  std::filesystem::last_write_time(qwd::LocalStore::cacheDir() / "images/pic1.png",
                                   std::chrono::file_clock::from_sys(written));
  // The row is the same as before and only the time of its collection is later, so the fetch below
  // comes from the row being made anew.
  servers.put("images", "staticID,name,chapter,updatedStr\npic1.png,first,1,\n", "2014-07-02 12:00:00");
  restart();
  ASSERT_TRUE(run().isFulfilled());
  EXPECT_EQ(servers.takeFileRequests(), std::vector<std::string>{"images/pic1.png"});
}

}  // namespace
}  // namespace testmodels
