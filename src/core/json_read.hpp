#pragma once
// Tolerant readers for stored records. A missing key or a value of the wrong type gives the
// caller's default; whole numbers are taken toward zero and clamped before conversion, so a
// stored 1e300 or NaN never becomes undefined behaviour. Nothing here throws.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

// Values.
int64_t to_int(const Json& value, int64_t fallback,
               int64_t lo = std::numeric_limits<int64_t>::min(),
               int64_t hi = std::numeric_limits<int64_t>::max());
double to_real(const Json& value, double fallback);  // finite numbers only
std::string to_text(const Json& value, const std::string& fallback = {});
bool to_bool(const Json& value, bool fallback);

// Keys of an object (a non-object reads as having no keys).
bool has_key(const Json& object, std::string_view key);
const Json& value_at(const Json& object, std::string_view key);  // null when absent
int64_t read_int(const Json& object, std::string_view key, int64_t fallback,
                 int64_t lo = std::numeric_limits<int64_t>::min(),
                 int64_t hi = std::numeric_limits<int64_t>::max());
double read_real(const Json& object, std::string_view key, double fallback);
std::string read_text(const Json& object, std::string_view key, const std::string& fallback = {});
bool read_bool(const Json& object, std::string_view key, bool fallback);
// The object or array under key, or a shared empty one.
const Json& read_object(const Json& object, std::string_view key);
const Json& read_array(const Json& object, std::string_view key);

// Element i of an array, or null.
const Json& element_at(const Json& array, size_t index);

// Mutable access that makes the object / array under key when it is missing or of another type.
Json& ensure_object(Json& object, std::string_view key);
Json& ensure_array(Json& object, std::string_view key);

// Text form of a record for files: tab-indented, invalid UTF-8 replaced.
std::string dump_file(const Json& value);
// Compact one-line text form, keys sorted, invalid UTF-8 replaced.
std::string dump_compact(const Json& value);
// Parses text; on failure returns a discarded value (is_discarded()) and never throws. A
// document nested deeper than JSON_MAX_DEPTH arrays and objects fails too: copying or writing
// a value recurses once per level, so a hand-edited file nested 60,000 deep would otherwise
// overflow the stack long after it was read.
inline constexpr int JSON_MAX_DEPTH = 256;
Json parse_json(std::string_view text);

}  // namespace kh
