#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// Helpers shared by the whole client: the CSV dialect of the master-data
// collections, the column checks and list parsers run on raw rows, random
// picks, calendar arithmetic, deep copies and debug-log writers.
//
// Class-level only; never constructed. Everything runs on the event thread.
class Utils {
 public:
  Utils() = delete;

  // A raw row: column name -> text, absent where the line had fewer cells.
  using RawRow = platform::Record;

  // --- CSV dialect -------------------------------------------------------

  // Turns the lines of a collection (already cut at line breaks) into raw
  // rows. Empty lines are skipped; the first remaining line is the header.
  // A line is cut at each comma with an even number of double quotes after it
  // up to the end of the line. Header names are trimmed (quotes stay); values
  // go through `stripIfQuoted`; cells past the header are dropped; missing
  // cells are absent. Nothing is unescaped. Runs in time linear in the input
  // and accepts any bytes (NUL, invalid UTF-8) without failing.
  static std::vector<RawRow> csv2RawObjsWithRegExp(const std::vector<std::string_view>& lines);
  static std::vector<RawRow> csv2RawObjsWithRegExp(const std::vector<std::string>& lines);
  // The pieces of `text` between separators (line breaks by default), in
  // order; the piece after the last separator is kept even when empty. The
  // views point into `text`.
  static std::vector<std::string_view> splitLines(std::string_view text, char separator = '\n');

  // --- Text parsing ------------------------------------------------------

  // Drops spaces, carriage returns and line feeds at both ends (tabs stay).
  static std::string trim(std::string_view text);
  // `trim`, then drops one enclosing quote at each end when the text is at
  // least two characters long and begins and ends with ' or " (of any kind).
  static std::string stripIfQuoted(std::string_view text);

  // The texts below take a raw-row value: a text, or absent/null for "no
  // text". Any other kind is refused with platform::Error.

  // Splits at every comma and trims each piece; empty pieces stay. Absent or
  // empty text gives an empty list.
  static std::vector<std::string> parseCommaSeparatedString(const platform::Value& text);
  // Removes the first "[" and the last "]" when a "]" follows the "[", then
  // splits as `parseCommaSeparatedString`.
  static std::vector<std::string> parseCommaSeparatedStringWithBrackets(const platform::Value& text);
  // The same parse as where the pieces lie in `text`: each piece is the bytes
  // [begin, end) of the text without the removed brackets (`open` and
  // `close`, npos when the text has no pair); `spansBracket` is set when a
  // removed bracket lies inside the piece, which is then not one run of
  // bytes of the text (see `text`).
  struct ListPieces {
    struct Piece {
      size_t begin, end;
      bool spansBracket;
    };
    size_t open, close;
    std::vector<Piece> pieces;
    // The piece's text, without the removed brackets.
    std::string text(std::string_view source, const Piece& piece) const;
  };
  static ListPieces listPieces(std::string_view text);
  // Reads "[" + text + "]" as JSON. Absent or empty text gives an empty list;
  // malformed JSON throws the JSON reader's platform::Error.
  static platform::Value::List parseCommaSeparatedNumber(const platform::Value& text);
  // NaN for absent or empty text and for a text that is not a decimal number.
  static double StringToNumberWithNaN(const platform::Value& text);
  // True exactly when the text in lower case is "true".
  static bool stringToBoolean(const platform::Value& text);
  // The first character in upper case (ASCII letters only change).
  static std::string capitaliseFirstLetter(std::string_view text);
  // Every "-" replaced by "/"; absent or empty text gives "".
  static std::string getSlashSeparatedDatetime(const platform::Value& text);

  // --- Checks on values --------------------------------------------------

  // Why the value counts as empty, or nullopt when it does not.
  static std::optional<std::string> isEmpty(const platform::Value& value);
  // Each throws platform::Error with the message described when the check fails.
  static void mustBeNotEmpty(const platform::Value& value, std::string_view label);
  static void mustBeNotEmptyIfThereIs(const platform::Value& a, const platform::Value& b,
                                      std::string_view labelA, std::string_view labelB);
  static void shouldBeZeroOrPositive(double number, std::string_view label);
  static void isRangeValid(std::pair<double, double> range, std::string_view label);
  // Writes at most one line to the debug log naming the first unexpected key
  // (not needed, not "id", not "EOL") or else the first missing needed key.
  // Never fails; the row is left unchanged.
  static void validateRawObj(const RawRow& row, const std::vector<std::string>& needed);
  // The line `validateRawObj` writes for a row whose keys are `keys`, in
  // order; nullopt when it writes none.
  static std::optional<std::string> columnCheckLine(const std::vector<std::string>& keys,
                                                    const std::vector<std::string>& needed);

  // --- Promises ----------------------------------------------------------

  // One step of `allThenSerial`: called with the steps still to run, it
  // returns a promise of [the steps to run after it, its value]. A step may so
  // drop or add later steps.
  struct SerialStep;
  using SerialSteps = std::vector<SerialStep>;
  using SerialStepResult = std::pair<SerialSteps, platform::Value>;
  struct SerialStep {
    template <class F>
      requires(!std::same_as<std::decay_t<F>, SerialStep>)
    SerialStep(F f) : run(std::move(f)) {}
    std::function<platform::Promise<SerialStepResult>(const SerialSteps&)> run;
  };

  // Runs the steps one after another: takes the first off `steps` (the
  // caller's list shrinks), calls it, appends its value to `results`, calls
  // onStep with the number of steps left, and goes on with the steps the step
  // returned. Fulfils with the results list once no step is left (on a later
  // turn, also for no steps). The first failing step (a rejection or a throw)
  // fails the whole with its reason; no later step runs and the values
  // gathered so far stay in `results`.
  static platform::Promise<platform::Value::List> allThenSerial(std::shared_ptr<SerialSteps> steps,
                                                                std::shared_ptr<platform::Value::List> results,
                                                                std::function<void(size_t)> onStep = {});

  // Fulfils with the record keys[i] -> value of promises[i] once all fulfil;
  // fails with the first rejection. No promises gives null (on a later turn);
  // a count of keys other than the count of promises fails with an error.
  static platform::Promise<platform::Value> allThenWithKeys(const std::vector<platform::Promise<platform::Value>>& promises,
                                                            const std::vector<std::string>& keys);

  // --- Lists and random --------------------------------------------------

  // Reseeds the shared seeded generator from the plain random source, then
  // picks trunc(count) candidates uniformly with replacement. From an empty
  // list every pick is absent.
  static platform::Value::List pickByRandom(const platform::Value::List& candidates, double count);
  // Position of the first record whose `staticID` equals the text; NaN if none.
  static double getIndexBySID(const platform::Value::List& list, std::string_view staticID);
  // Sum of the numbers of a list or of the values of a record; 0 for none.
  // A non-number element throws platform::Error.
  static double sum(const platform::Value& listOrRecord);
  // keys[i] -> values[i] (absent when values is shorter); a later key wins.
  static platform::Record object(const platform::Value::List& keys, const platform::Value::List& values);
  // From a list of [key, value] pairs; a later key wins.
  static platform::Record object(const platform::Value::List& pairs);
  static std::vector<int32_t> getArrayOfOneToNumber(int32_t n);
  static std::vector<int32_t> getArrayOfNumberToOne(int32_t n);
  // A deep copy: fresh lists and records at every depth, dates kept as dates.
  static platform::Value clone(const platform::Value& value);

  // --- Calendar (local time) ---------------------------------------------

  // When a number 0..6 is set, `getWeekday` answers that position's name.
  static inline double weekDayForDebug = std::numeric_limits<double>::quiet_NaN();
  // "sun" ... "sat" for the date's weekday (now when not given); nullopt when
  // `weekDayForDebug` names a position without a name.
  static std::optional<std::string> getWeekday(std::optional<platform::Date> date = std::nullopt);
  static int32_t getDayOfYear(platform::Date date);
  static int32_t getWeekOfYear(platform::Date date);
  // Reads "YYYY-MM-DDTHH:MM:SS" found anywhere in the text as local time
  // (fraction and zone ignored), else "YYYY/MM/DD HH:MM:SS" or "YYYY/MM/DD"
  // (also with "-") as local time; nullopt (an invalid date) otherwise.
  static std::optional<platform::Date> fromISO8601(std::string_view text);

  // --- Debug log ---------------------------------------------------------

  // Writes a line of 34 "-" and the header (when given), then the value.
  static void debug(const platform::Value& value, std::optional<std::string_view> header = std::nullopt);
  static void log(std::string_view text);

  // The current calendar time: the running event loop's clock when there is
  // one, else the system clock.
  static platform::Date now();
};

}  // namespace qwd
