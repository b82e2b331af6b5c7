/*
 * Encrypts a password for storage with AES-256-GCM under a random 32-byte key kept in its own
 * file. protect gets the key through readKey, creating the file on first use, and returns the
 * prefix followed by the base64 of nonce, tag and cipher text. unprotect takes these apart in the
 * same order and never creates a key, since a new one could not open older text. Losing or
 * replacing the key file therefore makes stored passwords unreadable.
 */
#include "models/io/PasswordVault.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "models/io/DeviceStorageFailure.h"
#include "platform/core/Error.h"
#include "platform/store/DataDirectory.h"

namespace qwd {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr std::string_view kPrefix = "g1:";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Closes the descriptor when it goes.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string base64(const std::string& raw) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 36 bytes give 48 characters
  // and need room for 49.
  std::string out(4 * ((raw.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string unbase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) throw platform::Error(PasswordVault::STORED_DAMAGED);
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw platform::Error(PasswordVault::STORED_DAMAGED);
  size_t size = static_cast<size_t>(n);
  // EVP_DecodeBlock counts padding as data. For 37 bytes the text has 52 characters ending in two
  // '=', the call reports 39, and the loop takes off 2.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  out.resize(size);
  return out;
}

// Takes the error number as an argument because building the message may change errno.
platform::Error cannotWrite(const std::filesystem::path& path, int error) {
  return DeviceStorageFailure::make(
      std::string(PasswordVault::KEY_FILE_WRITE) + path.string() + " (" + std::strerror(error) + ")",
      DeviceStorageFailure::DEVICE_KEY_NOTICE);
}

}  // namespace

std::filesystem::path PasswordVault::keyFile() { return platform::DataDirectory::root() / KEY_FILE_NAME; }

std::string PasswordVault::readKey(bool createWhenMissing) {
  const auto path = keyFile();
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (file.fd < 0 && errno == ENOENT && createWhenMissing) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    unsigned char key[kKeySize];
    if (RAND_bytes(key, sizeof key) != 1) throw platform::Error("no random bytes for the device key");
    // O_EXCL refuses a file that has appeared since the first open, so an existing key is never
    // overwritten.
    FileDescriptor out{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.fd < 0) throw cannotWrite(path, errno);
    const ssize_t written = ::write(out.fd, key, sizeof key);
    // A short write sets no errno of its own.
    const int cause = written < 0 ? errno : EFBIG;
    // Synced before the key is used: text encrypted under a key lost in a crash could not be
    // opened again.
    if (written != static_cast<ssize_t>(sizeof key) || ::fsync(out.fd) != 0) {
      // The error is fetched before unlink, which may set errno. A partial file has to go, or
      // later reads would find a key of the wrong length.
      const int error = written == static_cast<ssize_t>(sizeof key) ? errno : cause;
      ::unlink(path.c_str());
      throw cannotWrite(path, error);
    }
    return std::string(reinterpret_cast<char*>(key), sizeof key);
  }
  if (file.fd < 0) throw platform::Error(std::string(KEY_FILE_OPEN) + path.string());
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw platform::Error(std::string(KEY_FILE_OPEN) + path.string());
  // A single group or other permission bit refuses the file: mode 0600 passes, 0640 does not.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) throw platform::Error(std::string(KEY_FILE_TOO_OPEN) + path.string());
  // One byte more than a key: a longer file is damaged too.
  char key[kKeySize + 1];
  const ssize_t n = ::read(file.fd, key, sizeof key);
  if (n != static_cast<ssize_t>(kKeySize)) throw platform::Error(std::string(KEY_FILE_DAMAGED) + path.string());
  return std::string(key, kKeySize);
}

std::string PasswordVault::protect(std::string_view clear) {
  const std::string key = readKey(true);
  unsigned char nonce[kNonceSize];
  // GCM must not reuse a nonce under one key, so each call draws a new one, and protecting the
  // same password twice gives different text.
  if (RAND_bytes(nonce, sizeof nonce) != 1) throw platform::Error("no random bytes for the password");
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::vector<unsigned char> out(clear.size() + kTagSize);
  int n = 0, m = 0;
  unsigned char tag[kTagSize];
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(clear.data()),
                        static_cast<int>(clear.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &m) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
    throw platform::Error("the password cannot be protected");
  // A password of 8 bytes gives 12 + 16 + 8 = 36 raw bytes, 48 characters in base64 and 51 with
  // the prefix.
  std::string raw(reinterpret_cast<char*>(nonce), kNonceSize);
  raw.append(reinterpret_cast<char*>(tag), kTagSize);
  raw.append(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n + m));
  return std::string(kPrefix) + base64(raw);
}

std::string PasswordVault::unprotect(std::string_view stored) {
  if (stored.substr(0, kPrefix.size()) != kPrefix) throw platform::Error(STORED_DAMAGED);
  const std::string raw = unbase64(stored.substr(kPrefix.size()));
  // Without at least 28 bytes the subtraction for `size` would wrap around.
  if (raw.size() < kNonceSize + kTagSize) throw platform::Error(STORED_DAMAGED);
  const std::string key = readKey(false);
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
  std::string tag = raw.substr(kNonceSize, kTagSize);
  const size_t size = raw.size() - kNonceSize - kTagSize;
  std::vector<unsigned char> out(size + 1);
  int n = 0, m = 0;
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The tag is set before the final step, which checks it; the decrypted bytes count only if that
  // succeeds. A wrong key and altered text both end in STORED_DAMAGED.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &n, bytes + kNonceSize + kTagSize, static_cast<int>(size)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &m) != 1)
    throw platform::Error(STORED_DAMAGED);
  return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n + m));
}

}  // namespace qwd
