/*
 * Checks a store purchase's proof, ties its order id to one account and adds the stones bought to
 * the player's record. `notePresented` stores the first account to show an order, and `apply`
 * refuses another account before it credits anything. Both get the purchase from `signedPurchase`,
 * so the ids inside are read only after the signature has held. Presenters and credited orders sit
 * in two tables of the account store, while the billing key is shared by the process behind a
 * mutex.
 */
#include "PremiumCredit.h"

#include <mutex>

#include "platform/device/PurchaseSignature.h"

namespace devserver {

using platform::Value;

namespace {

constexpr size_t kMaxProof = 4096;

std::mutex keyMutex;
// A caller must hold keyMutex for as long as it uses the returned reference.
std::string& publicKey() {
  static std::string key;
  return key;
}

// Being noreturn, it lets a caller use a value right after the check that refuses its absence, as
// `apply` does with `purchase`.
[[noreturn]] void refuse(std::string why) { throw Refusal{"NG", std::move(why)}; }

std::string proofText(const Value& payload, std::string_view key) {
  const Value& v = payload[key];
  if (!v.isText() || v.asText().empty() || v.asText().size() > kMaxProof)
    refuse(std::string(key) + " must be a text of the purchase's proof");
  return v.asText();
}

// premium_orders: the orders credited, with their account; premium_presented:
// the account that presented each order's proof first.
void ensureTables(AccountStore& store) {
  store.db().exec(
      "CREATE TABLE IF NOT EXISTS premium_orders(orderId TEXT PRIMARY KEY, username TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS premium_presented(orderId TEXT PRIMARY KEY, username TEXT NOT NULL);");
}

// Returns a copy, so the lock is free again before the signature is checked.
std::string key() {
  std::lock_guard lock(keyMutex);
  return publicKey();
}

// The purchase of a proof whose signature holds under the billing key.
std::optional<PremiumCredit::Purchase> signedPurchase(const Value& payload) {
  const std::string signedData = proofText(payload, "signedData");
  const std::string signature = proofText(payload, "signature");
  const std::string billingKey = key();
  if (billingKey.empty()) refuse("the server has no billing public key");
  if (!platform::PurchaseSignature::verify(billingKey, signedData, signature))
    refuse("the purchase's signature does not hold");
  return PremiumCredit::read(signedData);
}

// The account noted for `orderId` in `table`, or none.
std::optional<std::string> accountOf(AccountStore& store, const char* table, const std::string& orderId) {
  // SQL cannot bind a table name, so it is joined into the text; the callers pass fixed literals,
  // and the order id is bound.
  Database::Statement q(store.db(), (std::string("SELECT username FROM ") + table + " WHERE orderId = ?").c_str());
  q.bind(1, orderId);
  if (!q.step()) return std::nullopt;
  return q.text(0);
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
  // At most three digits keep n within 999, and refusing a leading zero leaves one spelling for
  // each quantity: "magicstone120" builds 1, 12, 120, while "magicstone050" gives none.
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

void PremiumCredit::notePresented(AccountStore& store, const std::string& username, const Value& payload) {
  std::optional<Purchase> purchase;
  try {
    purchase = signedPurchase(payload);
  } catch (const Refusal&) {
    return;  // refused by `apply` as well
  }
  if (!purchase) return;
  ensureTables(store);
  // orderId is the primary key, so a later insert for the same order is ignored and the first
  // presenter stays.
  Database::Statement note(store.db(), "INSERT OR IGNORE INTO premium_presented(orderId, username) VALUES(?, ?)");
  note.bind(1, purchase->orderId).bind(2, username);
  note.step();
}

void PremiumCredit::apply(ModifierRules::Change& c) {
  const Value& num = c.payload["num"];
  if (!num.isNumber()) refuse("num must be a number");
  const auto purchase = signedPurchase(c.payload);
  if (!purchase) refuse("the purchase data does not read");
  ensureTables(c.store);
  // An order with no presenter noted passes here; only a note for a different account refuses.
  if (auto presenter = accountOf(c.store, "premium_presented", purchase->orderId); presenter && *presenter != c.username)
    refuse("the purchase was presented by another player");
  const auto stones = quantityOf(purchase->productId);
  if (!stones) refuse("the purchase is no magic-stone pack");
  if (num.asNumber() != *stones) refuse("num disagrees with the pack bought");

  // Must come before the insert and the credit: a retry by the credited account ends here with its
  // stones unchanged.
  if (auto credited = accountOf(c.store, "premium_orders", purchase->orderId)) {
    if (*credited != c.username) refuse("the purchase was credited to another player");
    return;  // credited already: nothing more
  }
  Database::Statement mark(c.store.db(), "INSERT INTO premium_orders(orderId, username) VALUES(?, ?)");
  mark.bind(1, purchase->orderId).bind(2, c.username);
  mark.step();
  Value& credits = c.me.mutableRecord().at("creditsPremium");
  credits = Value(credits.numberOr(0) + *stones);
}

}  // namespace devserver
