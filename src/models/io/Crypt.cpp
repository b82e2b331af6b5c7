#include "models/io/Crypt.h"

#include <memory>

#include "models/io/WireCipher.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

std::unique_ptr<WireCipher>& wire() {
  static std::unique_ptr<WireCipher> cipher;
  return cipher;
}

const WireCipher& cipherOrThrow() {
  if (!wire()) throw platform::Error("wire key is not set");
  return *wire();
}

}  // namespace

void Crypt::setKey(std::string_view key) { wire() = std::make_unique<WireCipher>(key); }

void Crypt::clearKey() { wire().reset(); }

bool Crypt::hasKey() { return wire() != nullptr; }

std::string Crypt::encryptSimple(std::string_view plain) { return cipherOrThrow().encrypt(plain); }

std::string Crypt::decryptSimple(std::string_view cipher) { return cipherOrThrow().decrypt(cipher); }

std::vector<std::uint8_t>& Crypt::decryptImage(std::vector<std::uint8_t>& bytes) {
  return cipherOrThrow().decryptBytes(bytes);
}

}  // namespace qwd
