/*
 * Runs a billing store over one folder by wrapping a FakeBilling that does the selling. open()
 * reads or makes the files and builds the object from them. Each request then sets the script for
 * its operation, with the outcome, delay and repeat count, before it calls the wrapped store, so
 * that order must be kept. Answers to purchases and consumptions pass through saving(), which
 * writes the inventory file before the caller hears of them. The behaviour is read once, in
 * open(), so a later edit of its file takes effect with the next open().
 */
#include "platform/device/StandInBilling.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/device/PurchaseSignature.h"
#include "platform/store/AtomicFile.h"

namespace platform {

namespace {

using nlohmann::json;

constexpr size_t kMaxFile = 256 * 1024;
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxEntries = 100;
constexpr int kMaxFailures = 100;
constexpr int64_t kMaxDelayMs = 600'000;
constexpr int kMaxTimes = 5;

// Parses with exceptions turned off, so bad JSON comes back as a discarded value and leaves here
// as an Error, the type that open() catches for the inventory. `what` names the source in the
// message.
json parse(std::string_view text, const char* what) {
  if (text.size() > kMaxFile) throw Error(std::string(what) + ": larger than " + std::to_string(kMaxFile) + " bytes");
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) throw Error(std::string(what) + ": not JSON");
  return j;
}

// An absent optional field gives empty text, but one that is present must still be a string within
// the limit. The limit counts UTF-8 bytes, not characters: "魔石1個" is 4 characters and 10 bytes.
std::string textOf(const json& record, const char* key, const char* what, bool required) {
  const auto it = record.find(key);
  if (it == record.end()) {
    if (required) throw Error(std::string(what) + ": \"" + key + "\" is missing");
    return {};
  }
  if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxText)
    throw Error(std::string(what) + ": \"" + key + "\" must be a text of at most " + std::to_string(kMaxText) + " bytes");
  return it->get<std::string>();
}

// Both bounds are allowed values. A number written as 1.0 is refused because it parses as floating
// point. One above the int64_t range turns negative in the conversion and so fails a low bound of
// 0 or 1.
int64_t wholeIn(const json& value, const char* key, int64_t low, int64_t high) {
  if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high)
    throw Error(std::string("billing behaviour: \"") + key + "\" must be a whole number from " + std::to_string(low) +
                " to " + std::to_string(high));
  return value.get<int64_t>();
}

// No bytes and an empty file both give empty text, which open() treats as the file not being
// there.
std::string fileText(const std::filesystem::path& path) {
  const auto bytes = AtomicFile::read(path);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  AtomicFile::write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Order ids of this run: a store never repeats one.
std::string runOrderPrefix() {
  // Each run draws 48 random bits, printed as 8 and 4 hex digits, so runs that share a folder are
  // very unlikely to share a prefix.
  std::random_device device;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "GPA.%08x%04x-", device(), device() & 0xFFFFu);
  return prefix;
}

}  // namespace

std::vector<ItemDetails> StandInBilling::defaultProducts() {
  return {{"magicstone1", "¥100", "魔石1個"},
          {"magicstone5", "¥500", "魔石5個"},
          {"magicstone10", "¥1,000", "魔石10個"},
          {"magicstone30", "¥3,000", "魔石30個"},
          {"magicstone60", "¥6,000", "魔石60個"}};
}

StandInBilling::Behaviour StandInBilling::readBehaviour(std::string_view text) {
  const json j = parse(text, "billing behaviour");
  if (!j.is_object()) throw Error("billing behaviour: must be a JSON object");
  // Starts from the defaults, so a key left out keeps its value: {"delayMs": 500} still means
  // successful purchases, no failed consumptions, one answer and the five default products.
  Behaviour b;
  for (const auto& [key, value] : j.items()) {
    if (key == "purchase") {
      // A value that is not a string becomes empty text, which matches no outcome and ends in the
      // same error as an unknown word.
      const std::string outcome = value.is_string() ? value.get<std::string>() : std::string();
      if (outcome == "success") b.purchase = BillingResult::Succeeded;
      else if (outcome == "cancel") b.purchase = BillingResult::Cancelled;
      else if (outcome == "alreadyOwned") b.purchase = BillingResult::AlreadyOwned;
      else throw Error("billing behaviour: \"purchase\" must be \"success\", \"cancel\" or \"alreadyOwned\"");
    } else if (key == "consumeFailures") {
      b.consumeFailures = static_cast<int>(wholeIn(value, "consumeFailures", 0, kMaxFailures));
    } else if (key == "delayMs") {
      b.delayMs = wholeIn(value, "delayMs", 0, kMaxDelayMs);
    } else if (key == "times") {
      b.times = static_cast<int>(wholeIn(value, "times", 1, kMaxTimes));
    } else if (key == "products") {
      if (!value.is_array() || value.size() > kMaxEntries)
        throw Error("billing behaviour: \"products\" must be a list of at most " + std::to_string(kMaxEntries) + " products");
      // The list replaces the default products instead of adding to them; an empty list leaves
      // nothing in the catalogue.
      b.products.clear();
      for (const auto& p : value) {
        if (!p.is_object()) throw Error("billing behaviour: each product must be a JSON object");
        b.products.push_back({textOf(p, "productId", "billing behaviour", true), textOf(p, "price", "billing behaviour", false),
                              textOf(p, "title", "billing behaviour", false)});
      }
    } else {
      throw Error("billing behaviour: unknown key \"" + key + "\"");
    }
  }
  return b;
}

// All three texts are required, and one bad entry rejects the whole list. Signatures are carried
// as they stand and not checked here.
std::vector<Purchase> StandInBilling::readInventory(std::string_view text) {
  const json j = parse(text, "billing inventory");
  if (!j.is_array() || j.size() > kMaxEntries)
    throw Error("billing inventory: must be a list of at most " + std::to_string(kMaxEntries) + " purchases");
  std::vector<Purchase> out;
  for (const auto& p : j) {
    if (!p.is_object()) throw Error("billing inventory: each purchase must be a JSON object");
    out.push_back({textOf(p, "productId", "billing inventory", true), textOf(p, "signedData", "billing inventory", true),
                   textOf(p, "signature", "billing inventory", true)});
  }
  return out;
}

std::string StandInBilling::writeInventory(const std::vector<Purchase>& purchases) {
  json j = json::array();
  for (const auto& p : purchases)
    j.push_back({{"productId", p.productId}, {"signedData", p.signedData}, {"signature", p.signature}});
  return j.dump(1) + "\n";
}

std::shared_ptr<StandInBilling> StandInBilling::open(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw Error("billing stand-in: the folder " + folder.string() + " cannot be made: " + ec.message());

  const auto keyFile = folder / "signing-key.pem";
  const auto publicFile = folder / "public-key.txt";
  std::string privatePem = fileText(keyFile);
  // The two files must hold halves of one pair, so when either is missing or empty both are made
  // anew. Purchases already in the inventory keep the signatures made with the earlier key, which
  // do not verify under the new one.
  if (privatePem.empty() || fileText(publicFile).empty()) {
    const auto pair = PurchaseSignature::generate();
    privatePem = pair.privatePem;
    writeText(keyFile, privatePem);
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    writeText(publicFile, pair.publicBase64 + "\n");
    logLine("billing stand-in: a new signing key; its public key is in " + publicFile.string());
  }

  Behaviour behaviour;
  // An error in the behaviour file is passed on to the caller, unlike a damaged inventory, which
  // is logged and set aside so that the store can still open.
  if (const std::string text = fileText(folder / "behaviour.json"); !text.empty()) behaviour = readBehaviour(text);

  std::vector<Purchase> inventory;
  const auto inventoryFile = folder / "inventory.json";
  if (const std::string text = fileText(inventoryFile); !text.empty()) {
    try {
      inventory = readInventory(text);
    } catch (const Error& e) {
      const auto aside = folder / "inventory.json.damaged";
      // The file is moved away because the next save() writes inventory.json again and would
      // destroy what it held. An earlier file under the .damaged name is replaced.
      std::filesystem::rename(inventoryFile, aside, ec);
      logLine(std::string("billing stand-in: ") + e.what() + "; the file is kept as " + aside.string());
    }
  }
  return std::make_shared<StandInBilling>(folder, std::move(privatePem), std::move(behaviour), std::move(inventory));
}

StandInBilling::StandInBilling(std::filesystem::path folder, std::string signingKeyPem, Behaviour behaviour,
                               std::vector<Purchase> inventory)
    : folder_(std::move(folder)), behaviour_(std::move(behaviour)) {
  store_.setSigningKey(std::move(signingKeyPem));
  store_.setOrderPrefix(runOrderPrefix());
  // Reads the member, not the parameter of similar name, which was moved from in the initialiser
  // list.
  store_.setCatalogue(behaviour_.products);
  store_.setInventory(std::move(inventory));
}

// Only the outcome differs between requests; the delay and the repeat count come from the
// behaviour. With delayMs 500 and times 2, a success is scripted as {Succeeded, 500, 2}.
FakeBilling::Script StandInBilling::steady(BillingResult::Outcome outcome) const {
  return {outcome, behaviour_.delayMs, behaviour_.times};
}

// Saves first, so the file already holds the new state when `done` acts on the answer. It does so
// whatever the outcome, and again for each repeated answer. The guard ties the callback to
// lifetime_, since it uses `this` on a later turn. An empty `done` is allowed.
BillingService::Callback StandInBilling::saving(Callback done) {
  return lifetime_.guard([this, done = std::move(done)](const BillingResult& r) {
    save();
    if (done) done(r);
  });
}

// Rewrites the whole file from the store's present inventory. A failed write is logged and not
// thrown on, because this runs ahead of the caller's callback, which must still get its answer.
void StandInBilling::save() {
  try {
    writeText(folder_ / "inventory.json", writeInventory(store_.inventory()));
  } catch (const Error& e) {
    logLine(std::string("billing stand-in: the inventory could not be kept: ") + e.what());
  }
}

// Starting, like the two loading requests below, is scripted to succeed whatever the behaviour
// file says, and its callback goes to the store without a save.
void StandInBilling::start(std::string_view publicKey, Callback done) {
  store_.script(FakeBilling::Operation::Start, steady(BillingResult::Succeeded));
  store_.start(publicKey, std::move(done));
}

void StandInBilling::loadInventory(Callback done) {
  store_.script(FakeBilling::Operation::Inventory, steady(BillingResult::Succeeded));
  store_.loadInventory(std::move(done));
}

void StandInBilling::loadItemDetails(const std::vector<std::string>& productIds, Callback done) {
  store_.script(FakeBilling::Operation::ItemDetails, steady(BillingResult::Succeeded));
  store_.loadItemDetails(productIds, std::move(done));
}

void StandInBilling::purchase(std::string_view productId, Callback done) {
  store_.script(FakeBilling::Operation::Purchase, steady(behaviour_.purchase));
  store_.purchase(productId, saving(std::move(done)));
}

void StandInBilling::consume(std::string_view productId, Callback done) {
  auto it = std::find_if(consumeFailed_.begin(), consumeFailed_.end(),
                         [&](const auto& entry) { return entry.first == productId; });
  // insert may move the elements, so `it` is taken from its result; the old iterator could dangle.
  if (it == consumeFailed_.end()) it = consumeFailed_.insert(consumeFailed_.end(), {std::string(productId), 0});
  // With consumeFailures 2, the first call finds 0 and fails, the second finds 1 and fails, and
  // the third finds 2 and succeeds. The count goes up when the request is made, not when its
  // answer arrives, and it lives in memory only, so a new run starts from 0.
  const bool fails = it->second < behaviour_.consumeFailures;
  // Success drops the entry, so the next purchase of the same product fails its full number of
  // times again.
  if (fails) ++it->second;
  else consumeFailed_.erase(it);
  store_.script(FakeBilling::Operation::Consume, steady(fails ? BillingResult::Failed : BillingResult::Succeeded));
  store_.consume(productId, saving(std::move(done)));
}

}  // namespace platform
