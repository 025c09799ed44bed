/*
 * Checks Base64 in both directions against published vectors, over the full byte range and on
 * malformed text, then checks ConstantTimeEquals through its text and byte overloads. The cases
 * share no state.
 */
#include "engine/crypto/base64.h"

#include <gtest/gtest.h>

#include "engine/crypto/constant_time.h"

namespace engine::crypto {
namespace {

TEST(Base64, encodes_and_decodes_rfc4648_vectors) {
  // Lengths 0 to 6 cover each remainder modulo 3 twice or more, so no, one and two padding
  // characters all occur.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(ToString(*decoded), plain);
  }
}

TEST(Base64, round_trips_every_byte_value) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  auto text = Base64Encode(all);
  // Finding both symbols shows that the input reaches the last two alphabet entries, 62 and 63.
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, skips_line_breaks_and_spaces) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), Base64Decode("Zm9vYmFy"));
  EXPECT_EQ(Base64Decode(" Zm9v YmE= "), Base64Decode("Zm9vYmE="));
}

TEST(Base64, refuses_malformed_text) {
  // Covers wrong lengths, "=" too early or in a group before the last, and characters outside the
  // alphabet, including the URL-safe "-" and "_".
  for (const char* bad : {"Zm9", "Zm9vY", "Zg=", "Z===", "====", "Zg==Zg==", "Zm=v", "Zm9v!A==", "Zm9-", "Zm9_", "=Zg="}) {
    EXPECT_FALSE(Base64Decode(bad)) << bad;
  }
  // The explicit length keeps the embedded NUL in the text; a plain C string would end after "Zg".
  EXPECT_FALSE(Base64Decode(std::string_view("Zg\0=", 4)));
}

TEST(ConstantTimeEquals, compares_content_and_length) {
  EXPECT_TRUE(ConstantTimeEquals("", ""));
  EXPECT_TRUE(ConstantTimeEquals("signature", "signature"));
  EXPECT_FALSE(ConstantTimeEquals("signature", "signaturf"));
  // A prefix has no differing character, so only the length check can tell these apart.
  EXPECT_FALSE(ConstantTimeEquals("signature", "signatur"));
  EXPECT_FALSE(ConstantTimeEquals("", "x"));
  const Bytes a{1, 2, 3};
  const Bytes b{1, 2, 4};
  EXPECT_TRUE(ConstantTimeEquals(ByteView(a), ByteView(a)));
  EXPECT_FALSE(ConstantTimeEquals(ByteView(a), ByteView(b)));
}

}  // namespace
}  // namespace engine::crypto
