/*
 * Tests the two converters through a complete serializer. Envelope attaches the raw text converter
 * to a plain and an optional string and the name converter to an enumeration; Write turns an
 * envelope into text that the tests compare whole.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/enum_table.h"
#include "foundation/converters/json_enum_string_converter.h"
#include "foundation/converters/to_string_json_converter.h"
#include "foundation/json/json_fields.h"
#include "foundation/json/json_serializer.h"
#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json_stream/json_text_writer.h"

namespace converters_test {
enum class Mood : int { Calm = 0, Angry = 1 };

struct Envelope {
  std::string payload;
  std::optional<std::string> extra;
  Mood mood = Mood::Calm;
  static void Describe(JsonFields<Envelope>& f) {
    f.Field("payload", &Envelope::payload, UseConverter<ToStringJsonConverter>())
        .Field("extra", &Envelope::extra, UseConverter<ToStringJsonConverter>())
        .Field("mood", &Envelope::mood, UseConverter<JsonEnumStringConverter>());
  }
};
}  // namespace converters_test

GAME_ENUM(converters_test::Mood, GAME_ENUM_VALUE(Calm), GAME_ENUM_VALUE(Angry))

namespace {

using namespace converters_test;

std::string Write(const Envelope& e) {
  std::string out;
  JsonTextWriter writer(out);
  JsonSerializer::Create()->Serialize(writer, e);
  return out;
}

TEST(ToStringJsonConverter, json_text_is_embedded_as_json) {
  Envelope e;
  e.payload = R"({"score":10,"tags":["a"]})";
  e.mood = Mood::Angry;
  // An unset optional is written as null. Once it holds "42", the output below has the bare
  // number, without quotes.
  EXPECT_EQ(Write(e), R"({"payload":{"score":10,"tags":["a"]},"extra":null,"mood":"Angry"})");
  e.extra = "42";
  EXPECT_EQ(Write(e), R"({"payload":{"score":10,"tags":["a"]},"extra":42,"mood":"Angry"})");
}

TEST(ToStringJsonConverter, text_that_is_not_one_json_value_is_refused) {
  Envelope e;
  // Four kinds of bad text: no JSON, a complete value with more after it, an object left open, and
  // nothing. Copied unchecked, the second would add a member to the surrounding object.
  for (const char* bad : {"not json", R"({"a":1}, "injected":true)", R"({"a":1)", ""}) {
    e.payload = bad;
    EXPECT_THROW(Write(e), JsonWriterException) << bad;
  }
}

TEST(ToStringJsonConverter, reading_through_it_is_not_implemented) {
  JsonTextReader reader(R"({"payload":{"a":1}})");
  // The converter throws as soon as the payload member is read through it.
  EXPECT_THROW(JsonSerializer::Create()->Deserialize<Envelope>(reader), engine::NotImplementedException);
}

}  // namespace
