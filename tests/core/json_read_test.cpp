/*
 * Pins how loosely typed JSON is read: a wrong type or missing key yields a default instead of an
 * exception. The read functions leave the record alone, while the ensure functions repair it in
 * place. Parsing reports failure through a discarded value, for broken text and for nesting beyond
 * JSON_MAX_DEPTH alike.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "support/deep_json.hpp"

using kh::Json;

TEST(JsonRead, WholeNumbersTakeIntegerPartAndClamp) {
  struct Case { Json value; int64_t expected; };
  // Each value is read with default 42 and range -5 to 100. Fractions are cut toward zero, so -4.9
  // gives -4 where a floor would give -5. The last value is 2^64 - 1: taken as signed it would be
  // -1, which lies in range, so 100 proves it was clamped as unsigned.
  const Case cases[] = {
      {7, 7},          {7.9, 7},        {-4.9, -4},        {1e300, 100},   {-1e300, -5},
      {"7", 42},       {Json(), 42},    {true, 42},        {Json::array(), 42},
      {std::numeric_limits<double>::quiet_NaN(), 42},
      {18446744073709551615ull, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kh::to_int(c.value, 42, -5, 100), c.expected) << c.value.dump();
  }
}

TEST(JsonRead, MissingKeysAndWrongTypesGiveDefaults) {
  Json record = {{"n", 3.5}, {"s", "文"}, {"b", true}, {"o", {{"k", 1}}}, {"a", {1, 2}}};
  EXPECT_EQ(kh::read_int(record, "n", 0), 3);
  EXPECT_DOUBLE_EQ(kh::read_real(record, "n", 0), 3.5);
  EXPECT_DOUBLE_EQ(kh::read_real(record, "s", 1.5), 1.5);
  EXPECT_EQ(kh::read_text(record, "s"), "文");
  EXPECT_EQ(kh::read_text(record, "n", "x"), "x");
  EXPECT_TRUE(kh::read_bool(record, "b", false));
  EXPECT_FALSE(kh::read_bool(record, "n", false));
  EXPECT_EQ(kh::read_object(record, "o").size(), 1u);
  EXPECT_TRUE(kh::read_object(record, "a").empty());
  EXPECT_EQ(kh::read_array(record, "a").size(), 2u);
  EXPECT_TRUE(kh::read_array(Json("not an object"), "a").empty());
  EXPECT_TRUE(kh::value_at(Json::array(), "x").is_null());
}

TEST(JsonRead, EnsureReplacesWrongTypes) {
  Json record = {{"members", "broken"}};
  // The returned reference points into the record, so the push shows up in record["members"].
  kh::ensure_array(record, "members").push_back(1);
  EXPECT_EQ(record["members"], Json::array({1}));
  Json not_object = 5;
  kh::ensure_object(not_object, "world")["year"] = 1;
  EXPECT_EQ(not_object["world"]["year"], 1);
}

TEST(JsonRead, DumpsReplaceInvalidUtf8AndParseNeverThrows) {
  // The byte 0xff never occurs in UTF-8, and the library's default dump throws on it.
  Json record = {{"name", std::string("a\xff")}};
  EXPECT_NO_THROW(kh::dump_file(record));
  EXPECT_NE(kh::dump_compact(record).find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(kh::dump_file(Json{{"a", 1}}), "{\n\t\"a\": 1\n}");
  EXPECT_TRUE(kh::parse_json("{broken").is_discarded());
  EXPECT_EQ(kh::parse_json("{\"a\":2}")["a"], 2);
}

TEST(JsonRead, DocumentsNestedTooDeepDoNotParse) {
  using kh::testing::nested_arrays;
  const size_t limit = kh::JSON_MAX_DEPTH;
  EXPECT_TRUE(kh::parse_json(nested_arrays(limit)).is_array());
  // The object is itself one level, so limit - 1 arrays inside it just fit.
  EXPECT_TRUE(kh::parse_json("{\"a\": " + nested_arrays(limit - 1) + "}").is_object());
  for (const std::string& text :
       {nested_arrays(limit + 1), "{\"a\": " + nested_arrays(limit) + "}",
        "{\"a\": " + nested_arrays(kh::testing::DEEP_LEVELS) + "}", std::string(kh::testing::DEEP_LEVELS, '{')})
    EXPECT_TRUE(kh::parse_json(text).is_discarded()) << text.substr(0, 20);
  // Brackets inside texts, escaped quotes included, are not nesting.
  const std::string brackets(1000, '[');
  // The text opens with an escaped quote; a depth count that took it for the end of the text would
  // count the thousand brackets as levels.
  const Json inside = kh::parse_json("{\"a\": \"\\\"" + brackets + "\", \"b\": [\"}\"]}");
  ASSERT_TRUE(inside.is_object());
  EXPECT_EQ(inside["a"], "\"" + brackets);
}
