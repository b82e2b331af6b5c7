/*
 * Converts code page 932 text to UTF-8 with iconv and recognises the charset names that call for
 * it. The two methods share no state: a caller asks isCharsetOf first and converts when it says
 * true.
 */
#include "models/io/ShiftJIS.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <memory>

#include "platform/core/Error.h"

namespace qwd {

namespace {
struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string ShiftJIS::toUTF8(std::string_view text) {
  iconv_t raw = iconv_open("UTF-8", "CP932");
  // iconv_open reports failure as -1, not null, so this test must come before the handle gets an
  // owner that would close it.
  if (raw == reinterpret_cast<iconv_t>(-1)) throw platform::Error("Shift_JIS conversion is not available");
  std::unique_ptr<void, IconvCloser> cd(raw);

  std::string out;
  // A guess, not a limit: two-byte characters become three bytes at most, but half-width katakana
  // grow from one to three. Twenty of those need 60 bytes and get 46, so the buffer doubles to 92.
  out.resize(text.size() * 3 / 2 + 16);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  size_t used = 0;
  while (inLeft > 0) {
    // Recomputed on each pass, since resize may have moved the buffer; iconv itself advances in
    // and inLeft.
    char* dst = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t r = iconv(raw, &in, &inLeft, &dst, &outLeft);
    used = out.size() - outLeft;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    throw platform::Error("not Shift_JIS text at byte " + std::to_string(text.size() - inLeft));
  }
  out.resize(used);
  return out;
}

bool ShiftJIS::isCharsetOf(std::string_view contentType) {
  const std::string t = lower(contentType);
  const size_t at = t.find("charset=");
  if (at == std::string::npos) return false;
  // From "text/csv; charset=\"Shift_JIS\"; x=1" this keeps everything after "charset=", then cuts
  // at the semicolon and strips quotes and spaces, leaving "shift_jis".
  std::string cs = t.substr(at + 8);
  cs = cs.substr(0, cs.find(';'));
  while (!cs.empty() && (cs.back() == ' ' || cs.back() == '"')) cs.pop_back();
  while (!cs.empty() && (cs.front() == ' ' || cs.front() == '"')) cs.erase(0, 1);
  return cs == "shift_jis" || cs == "shift-jis" || cs == "sjis" || cs == "x-sjis" || cs == "windows-31j" ||
         cs == "cp932" || cs == "ms932";
}

}  // namespace qwd
