// Deciphering 64 MB of Base64 cipher text with Crypt, against raw OpenSSL
// EVP calls with OpenSSL's own Base64 decoding, in the same run.
//
// Usage: bench_crypt [megabytes=64] [repeats=7]
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/io/Crypt.h"

namespace {

// A key for the benchmark only.
constexpr const char* kKey = "bench-key-16byte";

// JSON-like text with Japanese, the shape of real replies.
std::string plainText(size_t bytes) {
  static const char* words[] = {"\"nickname\":\"勇者アルス\"", "\"money\":12000", "\"cards\":[1,2,3]",
                                "\"place\":\"東の丘、西の森\"", "\"status\":\"OK\"", "\"r\":\"a1b2c3d4\""};
  std::mt19937 rng(42);
  std::string text = "{";
  while (text.size() < bytes) {
    text += words[rng() % 6];
    text += ',';
  }
  text.resize(bytes);
  return text;
}

// Base64 decoding and AES-128-CBC deciphering by hand with OpenSSL.
std::vector<unsigned char> rawDecipher(const std::string& cipher) {
  std::vector<unsigned char> decoded(cipher.size() / 4 * 3);
  int n = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size()));
  if (n < 0) throw std::runtime_error("base64");
  size_t size = static_cast<size_t>(n) - (cipher.end()[-1] == '=') - (cipher.end()[-2] == '=');
  std::vector<unsigned char> plain(size);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey), decoded.data());
  int out = 0, last = 0;
  EVP_DecryptUpdate(ctx, plain.data(), &out, decoded.data() + 16, static_cast<int>(size - 16));
  if (EVP_DecryptFinal_ex(ctx, plain.data() + out, &last) != 1) throw std::runtime_error("padding");
  EVP_CIPHER_CTX_free(ctx);
  plain.resize(static_cast<size_t>(out + last));
  return plain;
}

template <class F>
double seconds(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  double megabytes = argc > 1 ? std::atof(argv[1]) : 64;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 7;
  qwd::Crypt::setKey(kKey);
  // Base64 is 4/3 of the bytes: this plain text gives the asked cipher text size.
  auto cipherBytes = static_cast<size_t>(megabytes * 1024 * 1024);
  std::string plain = plainText(cipherBytes / 4 * 3 - 32);
  std::string cipher = qwd::Crypt::encryptSimple(plain);

  std::vector<double> crypt, raw;
  size_t checksum = 0;
  for (int i = 0; i < repeats; ++i) {
    // Alternating keeps drifts of the machine from favouring one side.
    crypt.push_back(seconds([&] { checksum += qwd::Crypt::decryptSimple(cipher).size(); }));
    raw.push_back(seconds([&] { checksum += rawDecipher(cipher).size(); }));
  }
  if (checksum != 2 * static_cast<size_t>(repeats) * plain.size()) {
    std::fprintf(stderr, "deciphered sizes disagree\n");
    return 1;
  }
  std::sort(crypt.begin(), crypt.end());
  std::sort(raw.begin(), raw.end());
  double mb = static_cast<double>(cipher.size()) / (1024.0 * 1024.0);
  double cryptMedian = crypt[crypt.size() / 2], rawMedian = raw[raw.size() / 2];
  std::printf("cipher text: %.1f MB of Base64, median of %d runs each\n", mb, repeats);
  std::printf("Crypt.decryptSimple:            %7.1f ms  %6.0f MB/s\n", cryptMedian * 1e3, mb / cryptMedian);
  std::printf("raw EVP + EVP_DecodeBlock:      %7.1f ms  %6.0f MB/s\n", rawMedian * 1e3, mb / rawMedian);
  std::printf("ratio Crypt / raw (speed):      %7.2f  (target >= 0.8)\n", rawMedian / cryptMedian);
  return 0;
}
