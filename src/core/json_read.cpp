/*
 * Converts loosely typed JSON into plain values and back into text. Each read_ function for a
 * plain value finds its key with value_at and hands the result to the matching to_ function; an
 * absent key arrives there as a shared null, fails the type test and yields the fallback.
 * References that come back point either into the caller's document or to a shared constant, so
 * they must not outlive that document. The ensure_ functions are the ones that change it.
 */
#include "core/json_read.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace kh {

namespace {
const Json& null_json() {
  static const Json value;
  return value;
}

// The deepest nesting of arrays and objects in the text, counted outside strings. Exact for
// valid JSON; for anything else the parse fails whatever this says.
int nesting_depth(std::string_view text) {
  // Brackets inside strings don't count, so ["[["] has depth 1. The escaped flag covers one
  // character after a backslash, which keeps \" from ending the string.
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // One level past the limit is enough for parse_json to refuse the text, so the rest needn't
      // be scanned.
      if (deepest > JSON_MAX_DEPTH) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

// Only numbers are converted; booleans and numeric strings give the fallback. The fallback is
// clamped as well: 0 with a lower bound of 1 returns 1.
int64_t to_int(const Json& value, int64_t fallback, int64_t lo, int64_t hi) {
  int64_t result = fallback;
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      uint64_t u = value.get<uint64_t>();
      // An unsigned value above the int64 maximum would turn negative in the cast, so it stops at
      // the maximum.
      result = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(u);
    } else {
      result = value.get<int64_t>();
    }
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it. Infinities need no such test, as they land on a limit.
    if (std::isnan(d)) return std::clamp(fallback, lo, hi);
    d = std::trunc(d);
    // Compare in double space before converting; 9.2e18 is the edge of int64.
    if (d >= 9.2e18) result = std::numeric_limits<int64_t>::max();
    else if (d <= -9.2e18) result = std::numeric_limits<int64_t>::min();
    else result = static_cast<int64_t>(d);
  } else {
    return std::clamp(fallback, lo, hi);
  }
  return std::clamp(result, lo, hi);
}

double to_real(const Json& value, double fallback) {
  if (!value.is_number()) return fallback;
  double d = value.get<double>();
  return std::isfinite(d) ? d : fallback;
}

std::string to_text(const Json& value, const std::string& fallback) {
  return value.is_string() ? value.get<std::string>() : fallback;
}

bool to_bool(const Json& value, bool fallback) {
  return value.is_boolean() ? value.get<bool>() : fallback;
}

bool has_key(const Json& object, std::string_view key) {
  // A key that holds null counts as present here, whereas value_at gives null in both cases.
  return object.is_object() && object.find(key) != object.end();
}

const Json& value_at(const Json& object, std::string_view key) {
  if (!object.is_object()) return null_json();
  auto it = object.find(key);
  return it == object.end() ? null_json() : *it;
}

int64_t read_int(const Json& object, std::string_view key, int64_t fallback, int64_t lo, int64_t hi) {
  return to_int(value_at(object, key), fallback, lo, hi);
}

double read_real(const Json& object, std::string_view key, double fallback) {
  return to_real(value_at(object, key), fallback);
}

std::string read_text(const Json& object, std::string_view key, const std::string& fallback) {
  return to_text(value_at(object, key), fallback);
}

bool read_bool(const Json& object, std::string_view key, bool fallback) {
  return to_bool(value_at(object, key), fallback);
}

const Json& read_object(const Json& object, std::string_view key) {
  // Static because the caller gets a reference, which must still be valid after the return.
  static const Json empty = Json::object();
  const Json& v = value_at(object, key);
  return v.is_object() ? v : empty;
}

const Json& read_array(const Json& object, std::string_view key) {
  static const Json empty = Json::array();
  const Json& v = value_at(object, key);
  return v.is_array() ? v : empty;
}

const Json& element_at(const Json& array, size_t index) {
  if (!array.is_array() || index >= array.size()) return null_json();
  return array[index];
}

Json& ensure_object(Json& object, std::string_view key) {
  // A value of another type is replaced whole and its content lost: [1,2] with key "a" becomes
  // {"a":{}}.
  if (!object.is_object()) object = Json::object();
  Json& v = object[std::string(key)];
  if (!v.is_object()) v = Json::object();
  return v;
}

Json& ensure_array(Json& object, std::string_view key) {
  if (!object.is_object()) object = Json::object();
  Json& v = object[std::string(key)];
  if (!v.is_array()) v = Json::array();
  return v;
}

std::string dump_file(const Json& value) {
  // The default error handler would throw on invalid UTF-8.
  return value.dump(1, '\t', false, Json::error_handler_t::replace);
}

std::string dump_compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json parse_json(std::string_view text) {
  // Depth 256 still parses; 257 is refused before the parser runs.
  if (nesting_depth(text) > JSON_MAX_DEPTH) return Json(Json::value_t::discarded);
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace kh
