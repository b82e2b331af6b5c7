/*
 * Enciphers text with AES-128 in CBC mode and deciphers it again. The binary form is a 16-byte
 * vector followed by the cipher blocks; encrypt and decrypt carry it as Base64, while decryptBytes
 * takes it raw. Both deciphering methods split off the vector and share decipherBlocks, and
 * malformed input is reported through decipherFails. The key is copied in by the constructor and
 * wiped by the destructor.
 */
#include "models/io/WireCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <memory>

#include "platform/core/Error.h"

namespace qwd {

namespace {

// Size of an AES block and also of the vector in front of the blocks.
constexpr size_t kBlock = 16;

// Why a cipher text does not decipher, with the text carried as the error's detail.
enum class Fault { NotBase64, TooShort, NotWholeBlocks, BadPadding };
struct FaultRow {
  Fault fault;
  const char* detail;
};
constexpr FaultRow kDecipherFaults[] = {
    {Fault::NotBase64, "cipher text is not Base64"},
    {Fault::TooShort, "cipher text is shorter than a vector and one block"},
    {Fault::NotWholeBlocks, "cipher text is not a whole number of blocks"},
    {Fault::BadPadding, "padding is not well formed"},
};

// The message is the same for each fault and the detail tells them apart. The last throw keeps the
// function from returning if a fault has no row.
[[noreturn]] void decipherFails(Fault fault) {
  for (const auto& row : kDecipherFaults)
    if (row.fault == fault) throw platform::Error(WireCipher::DECRYPT_FAILED, platform::Value(row.detail));
  throw platform::Error(WireCipher::DECRYPT_FAILED);
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherCtx newCtx() {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw platform::Error("cipher: out of memory");
  return ctx;
}

// Base64 (standard alphabet). Each table holds a character's six bits already
// shifted to its place in a group of four; kBad marks characters outside the
// alphabet, so one test per run of groups finds them.
constexpr std::uint32_t kBad = 0x80000000u;
struct DecodeTables {
  std::uint32_t t[4][256];
};
constexpr DecodeTables makeDecodeTables() {
  DecodeTables d{};
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 256; ++c) d.t[i][c] = kBad;
  for (std::uint32_t v = 0; v < 64; ++v) {
    auto c = static_cast<unsigned char>(alphabet[v]);
    d.t[0][c] = v << 18;
    d.t[1][c] = v << 12;
    d.t[2][c] = v << 6;
    d.t[3][c] = v;
  }
  return d;
}
constexpr DecodeTables kDecode = makeDecodeTables();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decodes `text` into `out` (room for text.size() / 4 * 3 bytes); returns the
// decoded length. Fails with NotBase64 unless the text is whole groups of four
// with "=" padding only at the end.
size_t decodeBase64(std::string_view text, std::uint8_t* out) {
  if (text.size() % 4 != 0) decipherFails(Fault::NotBase64);
  if (text.empty()) return 0;
  // The text has at least four characters here, so looking at the last but one stays in range. A
  // padded group is left out of the main loop and handled after it.
  size_t pad = text.back() == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
  auto* in = reinterpret_cast<const unsigned char*>(text.data());
  size_t groups = text.size() / 4 - (pad ? 1 : 0);
  std::uint32_t bad = 0;
  std::uint8_t* o = out;
  for (size_t g = 0; g < groups; ++g, in += 4, o += 3) {
    // "TWFu" gives 19, 22, 5 and 46, which combine to 0x4D616E, the bytes of "Man". An "=" in a
    // full group is outside the alphabet and marks it bad.
    std::uint32_t x = kDecode.t[0][in[0]] | kDecode.t[1][in[1]] | kDecode.t[2][in[2]] | kDecode.t[3][in[3]];
    bad |= x;
    o[0] = static_cast<std::uint8_t>(x >> 16);
    o[1] = static_cast<std::uint8_t>(x >> 8);
    o[2] = static_cast<std::uint8_t>(x);
  }
  if (pad) {
    // "TQ==" yields one byte and "TWE=" two. With two pads the third character is known to be "=",
    // so it is not looked up.
    std::uint32_t x = kDecode.t[0][in[0]] | kDecode.t[1][in[1]] | (pad == 1 ? kDecode.t[2][in[2]] : 0);
    bad |= x;
    *o++ = static_cast<std::uint8_t>(x >> 16);
    if (pad == 1) *o++ = static_cast<std::uint8_t>(x >> 8);
  }
  // Tested once after all groups; on failure the bytes already written to out are meaningless.
  if (bad & kBad) decipherFails(Fault::NotBase64);
  return static_cast<size_t>(o - out);
}

std::string encodeBase64(const std::uint8_t* data, size_t size) {
  // Four characters per started group of three bytes, plus the NUL: 32 bytes need 45 here, and the
  // final resize leaves 44.
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  // EVP_EncodeBlock writes one line without line breaks, and a final NUL.
  size_t written = 0;
  // A multiple of three, so no "=" appears between chunks; each call's NUL is overwritten by the
  // next chunk.
  constexpr size_t kChunk = 3 * (1u << 28);  // keeps each call's length within int
  while (size > 0) {
    size_t n = size < kChunk ? size : kChunk;
    written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written), data,
                                                   static_cast<int>(n)));
    data += n;
    size -= n;
  }
  out.resize(written);
  return out;
}

// Deciphers `size` bytes of cipher blocks at `in` into `out` (room for size +
// one block). Returns the plain length. No blocks at all is too short: PKCS#7
// always leaves at least one.
size_t decipherBlocks(const unsigned char* key, const unsigned char* iv, const std::uint8_t* in, size_t size,
                      std::uint8_t* out) {
  if (size == 0) decipherFails(Fault::TooShort);
  if (size % kBlock != 0) decipherFails(Fault::NotWholeBlocks);
  auto ctx = newCtx();
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1)
    throw platform::Error("cipher: cannot start");
  size_t done = 0;
  // A whole number of blocks that still fits the int length OpenSSL takes.
  constexpr size_t kChunk = size_t{1} << 30;
  for (size_t at = 0; at < size; at += kChunk) {
    int n = static_cast<int>(size - at < kChunk ? size - at : kChunk);
    int outLen = 0;
    // OpenSSL holds back the last block until the final call, which checks and removes its
    // padding. For 32 bytes this writes 16 and the final call adds 0 to 15.
    if (EVP_DecryptUpdate(ctx.get(), out + done, &outLen, in + at, n) != 1) decipherFails(Fault::BadPadding);
    done += static_cast<size_t>(outLen);
  }
  int last = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), out + done, &last) != 1) decipherFails(Fault::BadPadding);
  return done + static_cast<size_t>(last);
}

}  // namespace

WireCipher::WireCipher(std::string_view key) {
  if (key.size() != KEY_SIZE)
    throw platform::Error("wire key must be 16 bytes of UTF-8, got " + std::to_string(key.size()));
  std::memcpy(key_.data(), key.data(), KEY_SIZE);
}

// OPENSSL_cleanse is used because a plain memset on memory about to die may be optimised away.
WireCipher::~WireCipher() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::string WireCipher::encrypt(std::string_view plain) const {
  const unsigned char* key = key_.data();
  // Room for the vector, the text and up to one block of padding. A 20-byte text gets 52 bytes and
  // uses 48: 16 of vector and 32 of cipher, or 64 Base64 characters.
  std::vector<std::uint8_t> sealed(kBlock + plain.size() + kBlock);
  // A new random vector for each call makes equal texts encipher differently. It must be filled
  // before the init below reads it, and it stays at the front for decrypt.
  if (RAND_bytes(sealed.data(), static_cast<int>(kBlock)) != 1) throw platform::Error("cipher: no random bytes");
  auto ctx = newCtx();
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, sealed.data()) != 1)
    throw platform::Error("cipher: cannot start");
  size_t done = kBlock;
  auto* in = reinterpret_cast<const unsigned char*>(plain.data());
  constexpr size_t kChunk = size_t{1} << 30;
  for (size_t at = 0; at < plain.size(); at += kChunk) {
    int n = static_cast<int>(plain.size() - at < kChunk ? plain.size() - at : kChunk);
    int outLen = 0;
    if (EVP_EncryptUpdate(ctx.get(), sealed.data() + done, &outLen, in + at, n) != 1)
      throw platform::Error("cipher: cannot encipher");
    done += static_cast<size_t>(outLen);
  }
  int last = 0;
  // Writes the padded last block. An empty text skips the loop and still gets one whole block
  // here.
  if (EVP_EncryptFinal_ex(ctx.get(), sealed.data() + done, &last) != 1) throw platform::Error("cipher: cannot encipher");
  done += static_cast<size_t>(last);
  return encodeBase64(sealed.data(), done);
}

std::string WireCipher::decrypt(std::string_view cipher) const {
  while (!cipher.empty() && isSpace(cipher.front())) cipher.remove_prefix(1);
  while (!cipher.empty() && isSpace(cipher.back())) cipher.remove_suffix(1);
  // Whitespace is trimmed at the ends only; inside the text it fails as not Base64.
  size_t room = cipher.size() / 4 * 3;
  auto decoded = std::make_unique_for_overwrite<std::uint8_t[]>(room);
  size_t size = decodeBase64(cipher, decoded.get());
  // Keeps the subtraction below from wrapping. Exactly 16 bytes pass here, but decipherBlocks then
  // gets zero bytes and reports them as too short.
  if (size < kBlock) decipherFails(Fault::TooShort);
  // size still counts the vector, which gives decipherBlocks the extra block of room it asks for.
  std::string plain(size, '\0');
  size_t n = decipherBlocks(key_.data(), decoded.get(), decoded.get() + kBlock, size - kBlock, reinterpret_cast<std::uint8_t*>(plain.data()));
  plain.resize(n);
  return plain;
}

std::vector<std::uint8_t>& WireCipher::decryptBytes(std::vector<std::uint8_t>& bytes) const {
  if (bytes.size() < kBlock) decipherFails(Fault::TooShort);
  std::vector<std::uint8_t> plain(bytes.size());
  size_t n = decipherBlocks(key_.data(), bytes.data(), bytes.data() + kBlock, bytes.size() - kBlock, plain.data());
  plain.resize(n);
  // Swapped in only after deciphering succeeds, so a failure leaves the caller's bytes as they
  // were. The returned reference is the argument itself.
  bytes.swap(plain);
  return bytes;
}

}  // namespace qwd
