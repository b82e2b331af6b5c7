#pragma once

#include <string>

#include "support/LoopbackServer.h"
#include "support/NetFixture.h"

namespace testsupport {

// A loopback stand-in of the game server and the static content endpoint
// that speaks the wire cipher with a test key: the client's settings point
// at it, the request key starts empty, and the helpers
// decipher what the client sent and encipher what the server answers.
class WireFixture : public NetFixture {
 protected:
  static constexpr const char* kTestKey = "test-wire-key-16";

  LoopbackServer server;

  WireFixture();
  ~WireFixture() override;

  static std::string encipher(const std::string& plain);
  static std::string decipher(const std::string& cipher);
  // Cipher text whose last block deciphers to bytes that are not PKCS#7
  // padding.
  static std::string encipherWithBrokenPadding(const std::string& plain);

  // Answers every request with the cipher text of `plain`.
  void replyPlain(const std::string& plain, int status = 200);
  // Answers every request with exactly `body`.
  void replyRaw(const std::string& body, int status = 200);
};

}  // namespace testsupport
