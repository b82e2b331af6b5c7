/*
 * Keeps each post as files in a folder and leaves sign-in state and outcomes to a wrapped
 * FakeSocial. open() reads the behaviour, and the constructor hands its four settings to that
 * object once. A post is first written out by keep() and then passed on for its answer, so the
 * files exist even when the behaviour makes the post fail or be cancelled.
 */
#include "platform/device/StandInSocial.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/media/PngWriter.h"
#include "platform/store/AtomicFile.h"

namespace platform {

namespace {

constexpr size_t kMaxFile = 64 * 1024;

// Only a JSON boolean will do; 1 or "true" is refused.
bool flag(const nlohmann::json& value, const std::string& key) {
  if (!value.is_boolean()) throw Error("social behaviour: \"" + key + "\" must be true or false");
  return value.get<bool>();
}

// Anything but a string becomes empty text, which matches none of the accepted words, so the
// caller's own error covers it.
std::string word(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

}  // namespace

StandInSocial::Behaviour StandInSocial::readBehaviour(std::string_view text) {
  if (text.size() > kMaxFile) throw Error("social behaviour: larger than " + std::to_string(kMaxFile) + " bytes");
  const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw Error("social behaviour: must be a JSON object");
  Behaviour b;
  for (const auto& [key, value] : j.items()) {
    if (key == "signedIn") {
      b.signedIn = flag(value, key);
    } else if (key == "tweetSheet") {
      b.tweetSheet = flag(value, key);
    } else if (key == "photoPost") {
      const std::string w = word(value);
      if (w != "posted" && w != "failed") throw Error("social behaviour: \"photoPost\" must be \"posted\" or \"failed\"");
      b.photoPosted = w == "posted";
    } else if (key == "tweet") {
      const std::string w = word(value);
      if (w == "finished") b.tweet = TweetOutcome::Finished;
      else if (w == "failed") b.tweet = TweetOutcome::Failed;
      else if (w == "cancelled") b.tweet = TweetOutcome::Cancelled;
      else throw Error("social behaviour: \"tweet\" must be \"finished\", \"failed\" or \"cancelled\"");
    } else {
      throw Error("social behaviour: unknown key \"" + key + "\"");
    }
  }
  return b;
}

std::shared_ptr<StandInSocial> StandInSocial::open(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw Error("social stand-in: the folder " + folder.string() + " cannot be made: " + ec.message());
  Behaviour behaviour;
  // Without the file the defaults stand. Once bytes are returned they must parse, and empty text
  // is not JSON, so it throws.
  if (const auto bytes = AtomicFile::read(folder / "behaviour.json"))
    behaviour = readBehaviour(std::string(bytes->begin(), bytes->end()));
  return std::make_shared<StandInSocial>(folder, behaviour);
}

StandInSocial::StandInSocial(std::filesystem::path folder, const Behaviour& behaviour) : folder_(std::move(folder)) {
  social_.setSignedIn(behaviour.signedIn);
  social_.setTweetSheetAvailable(behaviour.tweetSheet);
  social_.setPhotoPostSucceeds(behaviour.photoPosted);
  social_.setTweetOutcome(behaviour.tweet);
}

void StandInSocial::keep(const char* network, std::string_view message, const std::shared_ptr<const BitmapData>& image) {
  // Numbered on from the posts of earlier runs.
  std::string stem;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The count starts after this run's posts to both networks together: in a new folder a photo
  // post becomes facebook-1 and the tweet after it twitter-2. Numbers taken in earlier runs are
  // skipped, so with facebook-1 and facebook-2 present the next is facebook-3.
  for (size_t n = kept_.size() + 1;; ++n) {
    stem = std::string(network) + "-" + std::to_string(n);
    // The text file marks a number as taken. If the check itself fails, exists() gives false and
    // the loop ends.
    if (!std::filesystem::exists(folder_ / (stem + ".txt"), ec)) break;
  }
  try {
    const auto picture = folder_ / (stem + ".png");
    if (image) PngWriter::writeFile(*image, picture.string());
    // The message is written after the picture, so a post that failed between the two leaves its
    // number free and the next one writes over its picture.
    AtomicFile::write(folder_ / (stem + ".txt"),
                      std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
    kept_.push_back(picture);
  } catch (const Error& e) {
    // The failure stops here, so the caller still gets its outcome from the wrapped service.
    logLine(std::string("social stand-in: a post could not be kept: ") + e.what());
  }
}

void StandInSocial::postPhoto(std::string_view message, std::shared_ptr<const BitmapData> image,
                              std::function<void(bool)> done) {
  // This must come before the call below, which moves `image` away.
  keep("facebook", message, image);
  social_.postPhoto(message, std::move(image), std::move(done));
}

void StandInSocial::showTweetSheet(std::string_view message, std::shared_ptr<const BitmapData> image,
                                   std::function<void(TweetOutcome)> done) {
  keep("twitter", message, image);
  social_.showTweetSheet(message, std::move(image), std::move(done));
}

}  // namespace platform
