/*
 * Checks Base64 encoding and decoding against known vectors, all 256 byte values and malformed
 * texts, in narrow and wide strings. decode returns 1 on success and 0 when the length doesn't add
 * up, and in the second case it also shows a message. The fixture looks for that message in the
 * process-wide observable log, so a test that expects several messages has to clear the log
 * between them. After a failure the output buffer still holds bytes, and some tests fix its size.
 */
#include "src/model/base64.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char *kLengthMessage = "Miscalculated data length in CBase64::decode.";

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class Base64Test : public testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
  static bool showedMessage() {
    return win::ObservableLog::instance().contains("afxMessageBox", kLengthMessage);
  }
};

struct VectorCase {
  const char *plain;
  const char *encoded;
};

class Base64Vectors : public Base64Test, public testing::WithParamInterface<VectorCase> {};

TEST_P(Base64Vectors, EncodesAndDecodesBothForms) {
  const auto plain = bytesOf(GetParam().plain);
  const std::string encoded = GetParam().encoded;

  std::string narrow;
  CBase64::encode(plain, narrow);
  EXPECT_EQ(narrow, encoded);
  std::u16string wide;
  CBase64::encode(plain, wide);
  // Widening char by char is enough, as the Base64 alphabet is plain ASCII.
  EXPECT_EQ(wide, std::u16string(encoded.begin(), encoded.end()));

  Bytes back;
  EXPECT_EQ(CBase64::decode(narrow, back), 1);
  EXPECT_EQ(back, plain);
  // Emptied so that the wide decode can't pass on the bytes left by the narrow one.
  back.clear();
  EXPECT_EQ(CBase64::decode(wide, back), 1);
  EXPECT_EQ(back, plain);
  EXPECT_FALSE(showedMessage());
}

// RFC 4648 test vectors.
INSTANTIATE_TEST_SUITE_P(Rfc, Base64Vectors,
                         testing::Values(VectorCase{"", ""}, VectorCase{"f", "Zg=="},
                                         VectorCase{"fo", "Zm8="}, VectorCase{"foo", "Zm9v"},
                                         VectorCase{"foob", "Zm9vYg=="},
                                         VectorCase{"fooba", "Zm9vYmE="},
                                         VectorCase{"foobar", "Zm9vYmFy"}));

TEST_F(Base64Test, EveryByteValueRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i)
    all[i] = static_cast<std::uint8_t>(255 - i);
  std::u16string text;
  CBase64::encode(all, text);
  // Each begun group of three bytes gives four characters: 256 bytes make 86 groups, thus 344
  // characters, the last group being padded.
  EXPECT_EQ(text.size(), 4u * ((all.size() + 2) / 3));
  Bytes back;
  EXPECT_EQ(CBase64::decode(text, back), 1);
  EXPECT_EQ(back, all);
}

TEST_F(Base64Test, ThreeCharactersWithoutPaddingFailTheCount) {
  Bytes bytes;
  EXPECT_EQ(CBase64::decode(std::string_view("Zm8"), bytes), 0);
  // The buffer keeps three bytes for each begun group of four characters, even though the decode
  // failed.
  EXPECT_EQ(bytes.size(), 3u);
  EXPECT_TRUE(showedMessage());
}

TEST_F(Base64Test, ALineBreakCountsInTheLength) {
  Bytes bytes;
  EXPECT_EQ(CBase64::decode(std::u16string_view(u"Zm9v\n"), bytes), 0);
  // Five characters begin a second group, hence six bytes, of which the first three are already
  // decoded.
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 3)), bytesOf("foo"));
  EXPECT_TRUE(showedMessage());
}

TEST_F(Base64Test, ShortOrPaddingOnlyTextsFailWithinTheirBuffer) {
  for (std::string_view text : {"=", "==", "A", "AB=", "====", "Zg==Zg=="}) {
    // Without this, the message of the first text would satisfy the check for all later ones.
    win::ObservableLog::instance().clear();
    Bytes bytes;
    EXPECT_EQ(CBase64::decode(text, bytes), 0) << text;
    EXPECT_TRUE(showedMessage()) << text;
  }
}

TEST_F(Base64Test, WideFormLooksAtTheLowByte) {
  // U+015A has the low byte 0x5A ("Z"); U+0100 has the low byte 0, outside the alphabet.
  Bytes bytes;
  // Both characters ending in 0x5A decode alike, so this text gives the same bytes as "Zm9v".
  EXPECT_EQ(CBase64::decode(std::u16string_view(u"\u015Am9v"), bytes), 1);
  EXPECT_EQ(bytes, bytesOf("foo"));
  EXPECT_EQ(CBase64::decode(std::u16string_view(u"Zm9v\u0100"), bytes), 0);
  EXPECT_EQ(bytes.size(), 6u);
}

TEST(Base64DecodeTable, HoldsTheAlphabetOnly) {
  const auto table = CBase64::BuildDecodeTable();
  EXPECT_EQ(table['A'], 0);
  EXPECT_EQ(table['Z'], 25);
  EXPECT_EQ(table['a'], 26);
  EXPECT_EQ(table['z'], 51);
  EXPECT_EQ(table['0'], 52);
  EXPECT_EQ(table['9'], 61);
  EXPECT_EQ(table['+'], 62);
  EXPECT_EQ(table['/'], 63);
  int valued = 0;
  for (auto value : table)
    valued += value >= 0;
  // Together with the checks of both ends of each range, the count shows that no character outside
  // the alphabet has a value.
  EXPECT_EQ(valued, 64);
  EXPECT_EQ(table['='], -1);
  EXPECT_EQ(table[0xFF], -1);
}

} // namespace
