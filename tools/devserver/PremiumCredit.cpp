#include "PremiumCredit.h"

#include <mutex>

#include "platform/device/PurchaseSignature.h"

namespace devserver {

using platform::Value;

namespace {

constexpr size_t kMaxProof = 4096;

std::mutex keyMutex;
std::string& publicKey() {
  static std::string key;
  return key;
}

[[noreturn]] void refuse(std::string why) { throw Refusal{"NG", std::move(why)}; }

std::string proofText(const Value& payload, std::string_view key) {
  const Value& v = payload[key];
  if (!v.isText() || v.asText().empty() || v.asText().size() > kMaxProof)
    refuse(std::string(key) + " must be a text of the purchase's proof");
  return v.asText();
}

void ensureTable(AccountStore& store) {
  store.db().exec("CREATE TABLE IF NOT EXISTS premium_orders(orderId TEXT PRIMARY KEY, username TEXT NOT NULL)");
}

}  // namespace

void PremiumCredit::setPublicKey(std::string publicBase64) {
  std::lock_guard lock(keyMutex);
  publicKey() = std::move(publicBase64);
}

std::optional<int> PremiumCredit::quantityOf(std::string_view productId) {
  constexpr std::string_view kPrefix = "magicstone";
  if (productId.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view digits = productId.substr(kPrefix.size());
  if (digits.empty() || digits.size() > 3 || digits.front() == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<PremiumCredit::Purchase> PremiumCredit::read(std::string_view signedData) {
  if (signedData.size() > kMaxProof) return std::nullopt;
  Value data;
  try {
    data = Value::fromJson(std::string(signedData));
  } catch (...) {
    return std::nullopt;
  }
  if (!data.isRecord()) return std::nullopt;
  const Value& product = data["productId"];
  const Value& order = data["orderId"];
  if (!product.isText() || !order.isText() || order.asText().empty() || order.asText().size() > 200) return std::nullopt;
  return Purchase{product.asText(), order.asText()};
}

void PremiumCredit::apply(ModifierRules::Change& c) {
  const Value& num = c.payload["num"];
  if (!num.isNumber()) refuse("num must be a number");
  const std::string signedData = proofText(c.payload, "signedData");
  const std::string signature = proofText(c.payload, "signature");
  std::string key;
  {
    std::lock_guard lock(keyMutex);
    key = publicKey();
  }
  if (key.empty()) refuse("the server has no billing public key");
  if (!platform::PurchaseSignature::verify(key, signedData, signature)) refuse("the purchase's signature does not hold");
  const auto purchase = read(signedData);
  if (!purchase) refuse("the purchase data does not read");
  const auto stones = quantityOf(purchase->productId);
  if (!stones) refuse("the purchase is no magic-stone pack");
  if (num.asNumber() != *stones) refuse("num disagrees with the pack bought");

  ensureTable(c.store);
  Database::Statement seen(c.store.db(), "SELECT username FROM premium_orders WHERE orderId = ?");
  seen.bind(1, purchase->orderId);
  if (seen.step()) {
    if (seen.text(0) != c.username) refuse("the purchase was credited to another player");
    return;  // credited already: nothing more
  }
  Database::Statement mark(c.store.db(), "INSERT INTO premium_orders(orderId, username) VALUES(?, ?)");
  mark.bind(1, purchase->orderId).bind(2, c.username);
  mark.step();
  Value& credits = c.me.mutableRecord().at("creditsPremium");
  credits = Value(credits.numberOr(0) + *stones);
}

}  // namespace devserver
