/*
 * Points the client's static settings at a loopback server for the length of one test and speaks
 * its cipher with a fixed key. Replies go through replyRaw, either as given or enciphered by
 * replyPlain. Tests can also build a cipher text by hand whose padding is broken, which the
 * client's own encipher call is not used for.
 */
#include "support/WireFixture.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "models/io/Crypt.h"
#include "models/io/RESTClientRails.h"

namespace testsupport {

// The reset runs first so that it cannot undo the settings made after it.
WireFixture::WireFixture() {
  qwd::RESTClientRails::resetClassState();
  qwd::Crypt::setKey(kTestKey);
  qwd::RESTClientRails::endpoint = server.url("v1/");
  qwd::RESTClientRails::endpointStatic = server.url("3.2/collections/");
  qwd::RESTClientRails::appVersion = "3.2";
  qwd::RESTClientRails::reqKey.reset();
}

// Runs while `server` still exists, since members are destroyed after this body; the client's
// statics are reset before the server they point at goes.
WireFixture::~WireFixture() {
  qwd::RESTClientRails::resetClassState();
  qwd::Crypt::clearKey();
}

std::string WireFixture::encipher(const std::string& plain) { return qwd::Crypt::encryptSimple(plain); }
std::string WireFixture::decipher(const std::string& cipher) { return qwd::Crypt::decryptSimple(cipher); }

std::string WireFixture::encipherWithBrokenPadding(const std::string& plain) {
  // A whole block whose last byte is 0: never valid PKCS#7 padding.
  std::string block = plain.substr(0, 15);
  // With "abc" the block becomes "abc", twelve x and the 0 byte. Longer text is cut to 15 bytes,
  // so there is one block whatever the input.
  block.resize(16, 'x');
  block[15] = '\0';
  unsigned char iv[16];
  RAND_bytes(iv, sizeof iv);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kTestKey), iv);
  // With padding left on, OpenSSL would append a second block of valid padding and the text would
  // decipher without a fault.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  unsigned char out[32];
  int n = 0, m = 0;
  EVP_EncryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(block.data()), 16);
  EVP_EncryptFinal_ex(ctx.get(), out + n, &m);
  // The IV goes in front of the cipher text: 16 + 16 = 32 bytes.
  std::string raw(reinterpret_cast<char*>(iv), 16);
  raw.append(reinterpret_cast<char*>(out), static_cast<size_t>(n + m));
  // 32 bytes give 4 * 11 = 44 characters; the extra one holds the NUL that EVP_EncodeBlock writes
  // but does not count in `len`, so the resize below drops it.
  std::string b64(4 * ((raw.size() + 2) / 3) + 1, '\0');
  const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                  reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  b64.resize(static_cast<size_t>(len));
  return b64;
}

void WireFixture::replyPlain(const std::string& plain, int status) { replyRaw(encipher(plain), status); }

void WireFixture::replyRaw(const std::string& body, int status) {
  // Captures by copy, because the handler runs when a request arrives, when the caller's string
  // may be gone.
  server.onRequest([body, status](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, "text/plain");
  });
}

}  // namespace testsupport
