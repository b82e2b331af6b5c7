/*
 * Turns key pairs, signatures and their checks into OpenSSL calls, with Base64 as the text form on
 * the outside. generate() gives the private PEM that sign() reads and the public text that
 * verify() reads, so the three must agree on SHA-256 and on the DER form of the public key.
 * Nothing is kept between calls. Making and signing report failure by throwing, while checking
 * answers false.
 */
#include "platform/device/PurchaseSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Error.h"

namespace platform {

namespace {

struct Free {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Digest = std::unique_ptr<EVP_MD_CTX, Free>;
using Bio = std::unique_ptr<BIO, Free>;

// Bounds that no key or signature of ours comes near.
constexpr size_t kMaxBase64 = 8192;

// Four characters stand for each started group of three bytes: a 294-byte key gives 4 * ((294 + 2)
// / 3) = 392. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
// terminator.
std::string base64(const unsigned char* bytes, size_t n) {
  std::string out(4 * ((n + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(n));
  out.resize(static_cast<size_t>(written));
  return out;
}

// Strict standard Base64 with padding; none for anything else.
std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0 || text.size() > kMaxBase64) return std::nullopt;
  // EVP_DecodeBlock skips white space at the ends, so it is refused here first; even a trailing
  // newline makes the text unreadable.
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return std::nullopt;
  std::vector<unsigned char> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" returns 3, two of them padding, so one
  // byte remains.
  size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace

PurchaseSignature::KeyPair PurchaseSignature::generate() {
  Key key(EVP_RSA_gen(2048));
  if (!key) throw Error("purchase signature: no key pair could be made");
  Bio pem(BIO_new(BIO_s_mem()));
  if (!pem || PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw Error("purchase signature: the private key could not be written");
  char* data = nullptr;
  // The memory belongs to the BIO, so the text is copied out before `pem` is freed.
  const long len = BIO_get_mem_data(pem.get(), &data);
  KeyPair pair;
  pair.privatePem.assign(data, static_cast<size_t>(len));
  // A null pointer makes i2d_PUBKEY allocate the buffer, which is then ours to release with
  // OPENSSL_free.
  unsigned char* der = nullptr;
  const int derLen = i2d_PUBKEY(key.get(), &der);
  if (derLen <= 0) throw Error("purchase signature: the public key could not be written");
  pair.publicBase64 = base64(der, static_cast<size_t>(derLen));
  OPENSSL_free(der);
  return pair;
}

std::string PurchaseSignature::sign(std::string_view privatePem, std::string_view data) {
  Bio in(BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size())));
  Key key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) throw Error("purchase signature: the private key does not read");
  Digest ctx(EVP_MD_CTX_new());
  size_t len = 0;
  // The first EVP_DigestSign has no buffer and only asks for the largest signature size; the
  // second signs and sets `len` to the size used.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    throw Error("purchase signature: signing failed");
  std::vector<unsigned char> sig(len);
  if (EVP_DigestSign(ctx.get(), sig.data(), &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    throw Error("purchase signature: signing failed");
  return base64(sig.data(), len);
}

bool PurchaseSignature::verify(std::string_view publicBase64, std::string_view data,
                               std::string_view signatureBase64) noexcept {
  // The function is noexcept, so an exception such as a failed allocation must end here as false
  // rather than terminate the program.
  try {
    const auto der = unbase64(publicBase64);
    const auto sig = unbase64(signatureBase64);
    if (!der || !sig || sig->empty()) return false;
    const unsigned char* p = der->data();
    Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
    // d2i_PUBKEY moves `p` past what it read; bytes left over after the key, or a key that is not
    // RSA, are refused.
    if (!key || p != der->data() + der->size() || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return false;
    Digest ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // Only 1 means a match: a mismatch gives 0 and other errors may give a negative value, which
    // would count as true if converted directly.
    return EVP_DigestVerify(ctx.get(), sig->data(), sig->size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
