/*
 * Checks the digests, the HMACs and the hexadecimal helpers against published vectors. Results are
 * compared as lowercase hex, so ToHex takes part in most of the checks and a fault there would
 * show up across several tests. Small builders below make the repeated and counting byte strings
 * that the HMAC cases need.
 */
#include "engine/crypto/digest.h"

#include <gtest/gtest.h>

#include "engine/crypto/hmac.h"

namespace engine::crypto {
namespace {

// One digest case: the text to hash and its expected lowercase hex.
struct Vector {
  std::string input;
  std::string hex;
};

TEST(Md5, matches_rfc1321_test_suite) {
  // Lengths matter here: 62 bytes plus at least 9 of padding exceed one 64-byte block, and the
  // 80-digit input is longer than a block by itself.
  const Vector vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(Md5Hex(v.input), v.hex) << v.input;
    // Checks the raw size too: 16 bytes, half the 32 hex characters.
    EXPECT_EQ(Md5(v.input).size(), 16u);
  }
}

TEST(Md5, hashes_text_as_its_utf8_bytes) {
  // "ä" is the two bytes c3 a4; hashing the string must equal hashing those bytes.
  const Bytes bytes{0xc3, 0xa4};
  EXPECT_EQ(Md5Hex("\xc3\xa4"), Md5Hex(ByteView(bytes)));
  EXPECT_EQ(Md5Hex("\xc3\xa4"), "8419b71c87a225a2c70b50486fbee545");
}

TEST(Sha, matches_fips_180_examples) {
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The message is 56 bytes; with at least 9 bytes of padding it needs 65, one more than a block,
  // so the padding spills into a second block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// One key and message with the expected MAC under both hashes, so a case runs through HmacSha1 and
// HmacSha256 alike.
struct HmacVector {
  Bytes key;
  Bytes data;
  std::string sha1;    // RFC 2202
  std::string sha256;  // RFC 4231 (case 5 is compared on its first 128 bits)
};

Bytes Repeat(std::uint8_t b, std::size_t n) { return Bytes(n, b); }
// Copies the characters without a terminating NUL, which would change the MAC.
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Both ends are included: Count(0x01, 0x19) gives 25 bytes.
Bytes Count(std::uint8_t from, std::uint8_t to) {
  Bytes out;
  // The counter is an int because a byte counter would wrap from 255 to 0 and never pass a limit
  // of 0xff.
  for (int i = from; i <= to; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

TEST(Hmac, matches_rfc2202_and_rfc4231_cases) {
  const HmacVector cases[] = {
      {Repeat(0x0b, 20), Text("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {Text("Jefe"), Text("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3",
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {Count(0x01, 0x19), Repeat(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da",
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {Repeat(0x0c, 20), Text("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04",
       "a3b6167473100ee06e0c796c2955552b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHex(HmacSha1(c.key, c.data)), c.sha1);
    // Cuts the result to the length of the expected text: the last case lists 32 hex digits, so
    // 128 of the 256 bits are compared, and the others are compared whole.
    EXPECT_EQ(ToHex(HmacSha256(c.key, c.data)).substr(0, c.sha256.size()), c.sha256);
  }
}

// Both hashes work on 64-byte blocks, and HMAC replaces a longer key by its digest. Keys of 80 and
// 131 bytes take that path, which the shorter keys of the previous test do not reach.
TEST(Hmac, hashes_keys_longer_than_a_block_first) {
  // RFC 2202 cases 6-7 (80-byte key), RFC 4231 cases 6-7 (131-byte key).
  EXPECT_EQ(ToHex(HmacSha1(Repeat(0xaa, 80), Text("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "aa4ae5e15272d00e95705637ce8a3b55ed402112");
  // Here the data exceeds a block as well, so the long key is combined with hashing over several
  // blocks.
  EXPECT_EQ(ToHex(HmacSha1(Repeat(0xaa, 80),
                           Text("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"))),
            "e8e99d0f45237d786d6bbaa7965c7808bbff1a91");
  EXPECT_EQ(ToHex(HmacSha256(Repeat(0xaa, 131), Text("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  EXPECT_EQ(ToHex(HmacSha256(Repeat(0xaa, 131),
                             Text("This is a test using a larger than block-size key and a larger than block-size "
                                  "data. The key needs to be hashed before being used by the HMAC algorithm."))),
            "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
}

// An empty key is a valid HMAC key and has a defined result; it must not be mistaken for a missing
// one or raise an exception.
TEST(Hmac, accepts_an_empty_key_and_empty_data) {
  EXPECT_EQ(ToHex(HmacSha1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
  EXPECT_EQ(ToHex(HmacSha256("", "")), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Hex, round_trips_and_refuses_malformed_text) {
  EXPECT_EQ(ToHex(Bytes{}), "");
  // Bytes below 0x10 keep their leading zero, so 0x0f becomes "0f" and the text stays two digits
  // per byte.
  EXPECT_EQ(ToHex(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
  // Mixed case on input is deliberate: FromHex takes both, while ToHex writes lowercase.
  EXPECT_EQ(FromHex("000FA0ff"), (Bytes{0x00, 0x0f, 0xa0, 0xff}));
  // Empty text is valid and gives an empty byte string, not nullopt.
  EXPECT_EQ(FromHex(""), Bytes{});
  // An odd number of digits leaves half a byte; the next line has an even length but a character
  // that is no hex digit.
  EXPECT_FALSE(FromHex("abc"));
  EXPECT_FALSE(FromHex("0g"));
}

}  // namespace
}  // namespace engine::crypto
