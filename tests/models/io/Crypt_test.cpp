/*
 * Checks Crypt from two sides: against itself by round trip, and against the openssl command, so
 * that an error made alike in both directions would still show. The expected form is a 16-byte
 * vector followed by AES-128-CBC blocks, as Base64 for texts and as raw bytes for images. The key
 * is static state of Crypt, so the fixture sets it before a test and clears it afterwards, and the
 * plain TEST at the end does its own clearing. Faulty inputs are built by enciphering hand-padded
 * blocks and are told apart by the detail of the platform::Error.
 */
#include "models/io/Crypt.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using qwd::Crypt;

namespace {

// A key for tests only; the client's own key is a setting.
constexpr const char* kKey = "k3y-f0r-t3sts-16";

// Two lower-case digits per byte, the form in which the openssl command takes -K and -iv. The loop
// variable must be unsigned: a byte such as 0x89 in a signed char would be negative and index
// outside `digits`.
std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// A file that cannot be opened reads as an empty string, so callers check the exit status of the
// command that should have written it.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& p, std::string_view s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

std::string base64(std::string_view bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte; its result does not count
  // that NUL, so the resize cuts it off. For 32 bytes the buffer is 4 * 11 + 1 = 45 and the text
  // 44 characters.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// AES-128-CBC without padding, for building cipher texts whose padding is wrong.
std::string encipherRaw(std::string_view iv, std::string_view blocks) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                     reinterpret_cast<const unsigned char*>(iv.data()));
  // With padding off, `blocks` must be a multiple of 16 bytes long. EncryptUpdate then writes out
  // the whole input and no final call is needed.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  std::string out(blocks.size(), '\0');
  int n = 0;
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(blocks.data()), static_cast<int>(blocks.size()));
  EVP_CIPHER_CTX_free(ctx);
  return std::string(iv) + out;
}

// The detail of the decipher failure of `cipher`, or "" when it deciphers.
std::string decipherFault(std::string_view cipher) {
  try {
    Crypt::decryptSimple(cipher);
  } catch (const platform::Error& e) {
    // A failure has one fixed message whatever the cause; only the detail tells the causes apart,
    // so that is what goes back to the caller.
    EXPECT_EQ(e.message(), Crypt::DECRYPT_FAILED);
    return e.detail().textOr("(no detail)");
  }
  return "";
}

// Lengths 0, 1, 15, 16 and 17 stand around the block boundary, where the padding changes: 15 bytes
// take one pad byte, 16 bytes take a whole further block. The others bring in multi-byte
// characters and a text of many blocks.
const std::string kPlainTexts[] = {
    "",
    "a",
    "fifteen bytes!!",
    "sixteen bytes!!!",
    "seventeen bytes!!",
    R"({"status":"OK","user":{"nickname":"勇者アルス","money":1200},"r":"abc"})",
    std::string(100000, 'z') + "終",
};

class CryptTest : public ::testing::Test {
 protected:
  void SetUp() override { Crypt::setKey(kKey); }
  void TearDown() override { Crypt::clearKey(); }
  testsupport::TempDir dir;

  // Runs `openssl enc -aes-128-cbc` with the test key and `iv` on `input`.
  std::string opensslEnc(bool decipher, std::string_view iv, std::string_view input) {
    writeFile(dir.path() / "in", input);
    std::vector<std::string> argv = {"openssl", "enc", "-aes-128-cbc", "-K", hex(kKey), "-iv", hex(iv),
                                     "-in", (dir.path() / "in").string(), "-out", (dir.path() / "out").string()};
    // "-d" has to come after the subcommand "enc", which is why it goes in at index 2.
    if (decipher) argv.insert(argv.begin() + 2, "-d");
    EXPECT_EQ(testsupport::runProgram(argv), 0);
    return readFile(dir.path() / "out");
  }
};

}  // namespace

TEST_F(CryptTest, RoundTripsAndTheFormIsVectorPlusPaddedBlocksInOneLineOfBase64) {
  for (const auto& plain : kPlainTexts) {
    std::string cipher = Crypt::encryptSimple(plain);
    EXPECT_EQ(cipher.find_first_of("\r\n "), std::string::npos);
    // The padding adds 1 to 16 bytes, so the blocks take (size / 16 + 1) * 16. An empty text gives
    // 16 + 16 = 32 bytes and 44 characters; 16 bytes of text give 48 bytes and 64 characters.
    EXPECT_EQ(cipher.size(), 4 * ((16 + (plain.size() / 16 + 1) * 16 + 2) / 3));
    EXPECT_EQ(Crypt::decryptSimple(cipher), plain);
  }
  std::string a = Crypt::encryptSimple("同じテキスト"), b = Crypt::encryptSimple("同じテキスト");
  EXPECT_NE(a, b);
  // 21 Base64 characters carry 126 bits, which all lie within the 128 bits of the vector. A
  // difference here therefore comes from the vector and not from the blocks behind it.
  EXPECT_NE(a.substr(0, 21), b.substr(0, 21));  // fresh vectors
  EXPECT_EQ(Crypt::decryptSimple(a), Crypt::decryptSimple(b));
  // White space around the text is accepted, whereas a space inside it is refused, as the table of
  // faults further down shows.
  EXPECT_EQ(Crypt::decryptSimple(" \r\n" + a + "\n"), "同じテキスト");
}

TEST_F(CryptTest, WhatCryptEnciphersTheOpensslCommandDeciphers) {
  for (const auto& plain : kPlainTexts) {
    std::string cipher = Crypt::encryptSimple(plain);
    writeFile(dir.path() / "b64", cipher);
    ASSERT_EQ(testsupport::runProgram({"openssl", "base64", "-d", "-A", "-in", (dir.path() / "b64").string(), "-out",
                                       (dir.path() / "raw").string()}),
              0);
    std::string raw = readFile(dir.path() / "raw");
    // A vector and one block are the least a cipher text can hold, even for the empty plain text.
    // The check also keeps the substr calls below within the string.
    ASSERT_GE(raw.size(), 32u);
    EXPECT_EQ(opensslEnc(true, raw.substr(0, 16), raw.substr(16)), plain) << plain.substr(0, 40);
  }
}

TEST_F(CryptTest, WhatTheOpensslCommandEnciphersCryptDeciphers) {
  for (const auto& plain : kPlainTexts) {
    std::string iv(16, '\0');
    // The vector is made here and put in front of the command's output, because `openssl enc` with
    // -K and -iv writes only the blocks.
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), 16);
    std::string cipher = opensslEnc(false, iv, plain);
    writeFile(dir.path() / "ivc", iv + cipher);
    ASSERT_EQ(testsupport::runProgram({"openssl", "base64", "-A", "-in", (dir.path() / "ivc").string(), "-out",
                                       (dir.path() / "b64").string()}),
              0);
    EXPECT_EQ(Crypt::decryptSimple(readFile(dir.path() / "b64")), plain) << plain.substr(0, 40);
  }
}

TEST_F(CryptTest, TextsThatDoNotDecipherFailWithTheDecipherReason) {
  const std::string iv = "0123456789abcdef";
  // 13 bytes of text and three pad bytes of value 3 fill one block, so `goodPad` is 32 bytes with
  // its vector. Most of the cases below are this text with one thing spoiled.
  const std::string goodPad = encipherRaw(iv, "thirteen byte\x03\x03\x03");
  ASSERT_EQ(Crypt::decryptSimple(base64(goodPad)), "thirteen byte");  // the fixture itself is sound
  struct Case {
    const char* name;
    std::string cipher;
    const char* fault;
  };
  // Each case should break just one rule, so that the reported fault is the one meant. The 44
  // dashes, for instance, have a proper length and fail only by their alphabet. A vector with 10
  // more bytes counts as a broken block, not as too short.
  const Case cases[] = {
      {"not Base64 at all", "%%%%not base64%%%%", "cipher text is not Base64"},
      {"length not a multiple of four", base64(goodPad).substr(1), "cipher text is not Base64"},
      {"white space inside", base64(goodPad).insert(8, " "), "cipher text is not Base64"},
      {"padding sign inside", base64(goodPad).replace(4, 1, "="), "cipher text is not Base64"},
      {"URL alphabet", std::string(44, '-'), "cipher text is not Base64"},
      {"empty", "", "cipher text is shorter than a vector and one block"},
      {"vector only", base64(iv), "cipher text is shorter than a vector and one block"},
      {"less than a vector", base64("short"), "cipher text is shorter than a vector and one block"},
      {"vector and part of a block", base64(iv + "0123456789"), "cipher text is not a whole number of blocks"},
      {"one block and a half", base64(goodPad + "01234567"), "cipher text is not a whole number of blocks"},
      {"pad byte zero", base64(encipherRaw(iv, std::string(15, 'a') + '\0')), "padding is not well formed"},
      {"pad byte seventeen", base64(encipherRaw(iv, std::string(15, 'a') + '\x11')), "padding is not well formed"},
      {"pad bytes disagree", base64(encipherRaw(iv, "thirteen byte\x01\x03\x03")), "padding is not well formed"},
  };
  for (const auto& c : cases) EXPECT_EQ(decipherFault(c.cipher), c.fault) << c.name;

  // CBC does not itself tell a wrong key; it yields garbled bytes, here noticed by their padding.
  // Key, vector and text are constants, so the outcome is the same on every run.
  Crypt::setKey("another-key-0016");
  EXPECT_EQ(decipherFault(base64(goodPad)), "padding is not well formed");
}

TEST_F(CryptTest, TenMegabytesOfGarbageFailCleanly) {
  std::mt19937 rng(3);
  std::string text(10 * 1024 * 1024, '\0');
  for (auto& c : text) c = static_cast<char>(rng());
  EXPECT_EQ(decipherFault(text), "cipher text is not Base64");
  // Well-formed Base64 of whole blocks of garbage whose last byte cannot be padding.
  std::string blocks(10 * 1024 * 1024 / 4 * 3 / 16 * 16 - 16, '\0');
  for (auto& c : blocks) c = static_cast<char>(rng());
  // The last deciphered byte gives the pad length, and 0 is outside 1 to 16. Without this line
  // random bytes could end in valid padding by chance.
  blocks.back() = '\0';
  EXPECT_EQ(decipherFault(base64(encipherRaw("garbage-vector!!", blocks))), "padding is not well formed");
}

TEST_F(CryptTest, ImageBlocksDecipherInPlaceAndFailuresLeaveThemAlone) {
  std::string raw = encipherRaw("vector-of-16-byt", std::string("\x89PNG image data\x01", 16));
  std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
  // The result is a reference to the vector passed in, which has shrunk to the plain bytes: the 16
  // of the block less one pad byte.
  EXPECT_EQ(&Crypt::decryptImage(bytes), &bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\x89PNG image data");

  // 29 bytes are not whole blocks. The caller's vector must keep its contents when the call
  // throws.
  std::vector<std::uint8_t> torn(raw.begin(), raw.end() - 3);
  const auto before = torn;
  EXPECT_THROW(Crypt::decryptImage(torn), platform::Error);
  EXPECT_EQ(torn, before);
}

TEST(CryptKey, TheKeyMustBeSixteenBytesAndBeSetFirst) {
  // No fixture here, so the test starts from a cleared key itself, and clears again at the end to
  // leave none behind for other tests.
  Crypt::clearKey();
  EXPECT_FALSE(Crypt::hasKey());
  EXPECT_THROW(Crypt::encryptSimple("x"), platform::Error);
  EXPECT_THROW(Crypt::decryptSimple("x"), platform::Error);
  EXPECT_THROW(Crypt::setKey("fifteen chars!!"), platform::Error);
  EXPECT_THROW(Crypt::setKey("鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵鍵"), platform::Error);  // 16 characters, 48 bytes
  // A refused setKey leaves no key in place, not even a shortened one.
  EXPECT_FALSE(Crypt::hasKey());
  Crypt::setKey("0123456789abcdef");
  EXPECT_TRUE(Crypt::hasKey());
  Crypt::clearKey();
}
