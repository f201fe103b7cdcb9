/*
 * Checks HMAC-SHA-256 and plain SHA-256 against published vectors, then the HMAC against OpenSSL
 * over many message and key lengths. Digests are turned into lowercase hex before comparing, so a
 * mismatch prints in the form the vectors are written in.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "platform/services/HmacSha256.h"

namespace {

using platform::HmacSha256;

std::string Hex(const HmacSha256::Digest& d) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : d) {
    // High half first, so the byte 0x4c becomes "4c".
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string OpenSslMac(const std::string& key, const std::string& message) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &len);
  HmacSha256::Digest d{};
  // The buffer has room for OpenSSL's largest digest; SHA-256 fills the first 32 bytes.
  std::copy(out, out + 32, d.begin());
  return Hex(d);
}

TEST(HmacSha256, PublishedVectors) {
  struct Case {
    std::string key, message, mac;
  };
  const Case cases[] = {
      // RFC 4231, cases 1, 2 and 6 (a key longer than a block).
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(HmacSha256::Mac(c.key, c.message)), c.mac);
  EXPECT_EQ(Hex(HmacSha256::Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(HmacSha256::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Every length around the block and padding edges agrees with OpenSSL.
TEST(HmacSha256, AgreesWithOpenSslAtEveryPaddingEdge) {
  // Grows by one letter after each comparison, so pass n checks a message of n bytes. Blocks are
  // 64 bytes and padding needs at least 9, so going from 55 to 56 bytes adds a block; 200 bytes
  // cover that edge three times.
  std::string message;
  for (int n = 0; n <= 200; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Hex(HmacSha256::Mac("store-key", message)), OpenSslMac("store-key", message));
    message += static_cast<char>('a' + n % 26);
  }
  // Keys up to 64 bytes are filled up with zeros and longer ones are hashed first, so 64 and 65
  // lie on either side of that rule.
  for (int k : {0, 1, 63, 64, 65, 128}) {
    const std::string key(k, 'k');
    EXPECT_EQ(Hex(HmacSha256::Mac(key, "record")), OpenSslMac(key, "record")) << k;
  }
}

TEST(HmacSha256, EqualComparesWholeTexts) {
  EXPECT_TRUE(HmacSha256::Equal("abc", "abc"));
  EXPECT_FALSE(HmacSha256::Equal("abc", "abd"));
  // One text is the start of the other, so comparing just the shorter length would wrongly call
  // them equal.
  EXPECT_FALSE(HmacSha256::Equal("abc", "ab"));
  EXPECT_FALSE(HmacSha256::Equal("", "a"));
  EXPECT_TRUE(HmacSha256::Equal("", ""));
}

}  // namespace
