/*
 * Fixes the byte format of classlib::Archive in memory and its behaviour on damaged data. A
 * default-constructed archive stores and exposes its bytes; one built from bytes loads, and
 * remaining() tells how much is unread. Tests compare the stored bytes with literal values and
 * then load them again, so a matching mistake in writer and reader can't go unnoticed. Failures
 * arrive as ArchiveException, whose cause separates data that ends too early, data that
 * contradicts itself, and use in the wrong direction.
 */
#include "platform/classlib/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using classlib::Archive;
using classlib::ArchiveCause;
using classlib::ArchiveException;
using Bytes = std::vector<std::uint8_t>;

// The value returned after ADD_FAILURE only satisfies the return type; the test has already failed
// by then.
ArchiveCause causeOf(const std::function<void()> &read) {
  try {
    read();
  } catch (const ArchiveException &e) {
    return e.cause();
  }
  ADD_FAILURE() << "no archive exception";
  return ArchiveCause::BadFormat;
}

// size must not exceed bytes.size(), or the end iterator would be out of range.
Bytes prefixOf(const Bytes &bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST(Archive, IntegersAndFloatsAreLittleEndian) {
  Archive out;
  // The explicit types choose the stored width, since no type tag is written: these ten values
  // take exactly 42 bytes, and the reader must ask for the same types in the same order.
  out << std::uint8_t{0xAB} << std::int8_t{-2} << std::uint16_t{0x1234} << std::int16_t{-2}
      << std::uint32_t{0x89ABCDEF} << std::int32_t{-3} << std::uint64_t{0x0102030405060708}
      << std::int64_t{-4} << 1.5f << 2.25;
  const Bytes expected = {0xAB, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFD,
                          0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                          0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0,
                          0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x40};
  EXPECT_EQ(out.bytes(), expected);

  Archive in(out.bytes());
  std::uint8_t u8;
  std::int8_t i8;
  std::uint16_t u16;
  std::int16_t i16;
  std::uint32_t u32;
  std::int32_t i32;
  std::uint64_t u64;
  std::int64_t i64;
  float f;
  double d;
  in >> u8 >> i8 >> u16 >> i16 >> u32 >> i32 >> u64 >> i64 >> f >> d;
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(i8, -2);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(u32, 0x89ABCDEFu);
  EXPECT_EQ(i32, -3);
  EXPECT_EQ(u64, 0x0102030405060708u);
  EXPECT_EQ(i64, -4);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 2.25);
  EXPECT_EQ(in.remaining(), 0u);
}

// A text length and the length bytes expected in front of the text.
struct StringPrefixCase {
  std::size_t length;
  Bytes prefix;
};

class ArchiveStringPrefix : public testing::TestWithParam<StringPrefixCase> {};

TEST_P(ArchiveStringPrefix, WritesThePrefixAndReadsTheTextBack) {
  const auto &[length, prefix] = GetParam();
  std::string text(length, 'x');
  // Cycling letters make a text read from the wrong offset differ from the original, which a run
  // of equal characters would hide.
  for (std::size_t i = 0; i < length; ++i)
    text[i] = static_cast<char>('a' + i % 26);
  Archive out;
  out << text;
  // Fatal, because prefixOf below needs at least that many bytes.
  ASSERT_EQ(out.bytes().size(), prefix.size() + length);
  EXPECT_EQ(prefixOf(out.bytes(), prefix.size()), prefix);

  Archive in(out.bytes());
  std::string back;
  in >> back;
  EXPECT_EQ(back, text);
  EXPECT_EQ(in.remaining(), 0u);
}

// Lengths up to 254 take one byte. From 255 on, 0xFF leads a 16-bit length, so 300 is FF 2C 01.
// 0xFFFE already needs the 32-bit form: written as a word it would give FF FE FF, which is the
// marker for wide text. 0xFFFF can't be a word either, as it announces the 32-bit length.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ArchiveStringPrefix,
    testing::Values(StringPrefixCase{0, {0x00}}, StringPrefixCase{5, {0x05}},
                    StringPrefixCase{254, {0xFE}}, StringPrefixCase{255, {0xFF, 0xFF, 0x00}},
                    StringPrefixCase{300, {0xFF, 0x2C, 0x01}},
                    StringPrefixCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                    StringPrefixCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                    StringPrefixCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                    StringPrefixCase{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

TEST(Archive, NarrowTextIsStoredAsItsBytes) {
  Archive out;
  out << std::string("Gr\xC3\xBC\xC3\x9F");
  // The prefix counts bytes, not characters: two letters and two 2-byte characters make 6.
  EXPECT_EQ(out.bytes(), (Bytes{0x06, 'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F}));
}

TEST(Archive, ReadsWideTextAsUtf8) {
  // "Aé€" and a supplementary character in UTF-16, after the wide marker.
  Archive in(Bytes{0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00,
                   0xDE, 0x01});
  // The 05 after the marker counts UTF-16 units: three single ones and the surrogate pair D83D
  // DE00, which becomes one 4-byte UTF-8 character. The trailing 01 shows that the read stops
  // right after the text.
  std::string text;
  in >> text;
  EXPECT_EQ(text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  std::uint8_t after;
  in >> after;
  EXPECT_EQ(after, 0x01);
}

TEST(Archive, WideLengthsUseTheSameScheme) {
  const std::size_t units = 300;
  // After the marker FF FE FF the length starts afresh, with 300 units again written as FF 2C 01.
  Bytes data = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
  for (std::size_t i = 0; i < units; ++i) {
    data.push_back('w');
    data.push_back(0x00);
  }
  Archive in(data);
  std::string text;
  in >> text;
  EXPECT_EQ(text, std::string(units, 'w'));
  EXPECT_EQ(in.remaining(), 0u);

  Archive empty(Bytes{0xFF, 0xFE, 0xFF, 0x00});
  // An empty text must still overwrite the old value.
  text = "old";
  empty >> text;
  EXPECT_EQ(text, "");
}

// Counts have no one-byte form and no wide marker, so 0xFFFE still fits in 16 bits here, unlike a
// string length. 0xFFFF is the marker itself and therefore goes out as marker plus 32 bits.
TEST(Archive, CountsUseSixteenBitsBelowTheMarker) {
  Archive out;
  out.writeCount(0);
  out.writeCount(0xFFFE);
  out.writeCount(0xFFFF);
  out.writeCount(0x12345678);
  EXPECT_EQ(out.bytes(), (Bytes{0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF,
                                0xFF, 0x78, 0x56, 0x34, 0x12}));
}

TEST(Archive, ReadsCountsBack) {
  Bytes data = {0x03, 0x00, 0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00};
  // The padding is needed because readCount refuses a count larger than the number of bytes left.
  // After the second count exactly 4 bytes remain, which just allows the 4.
  data.resize(data.size() + 4, 0xEE);
  Archive in(data);
  EXPECT_EQ(in.readCount(), 3u);
  EXPECT_EQ(in.readCount(), 4u);
}

struct DamagedCase {
  const char *name;
  Bytes data;
  ArchiveCause cause;
};

class ArchiveDamagedString : public testing::TestWithParam<DamagedCase> {};

// The target changes only after a complete read, so "kept" survives each of these failures.
TEST_P(ArchiveDamagedString, FailsWithoutReadingPastTheData) {
  Archive in(GetParam().data);
  std::string text = "kept";
  EXPECT_EQ(causeOf([&] { in >> text; }), GetParam().cause);
  EXPECT_EQ(text, "kept");
}

// EndOfFile means the data stops inside the length itself; BadFormat means the length was read but
// promises more text than is there.
constexpr auto kEnd = ArchiveCause::EndOfFile;
constexpr auto kBad = ArchiveCause::BadFormat;

// OddWideText promises 2 units, or 4 bytes, and has 3. HugeWideLength asks for 0x80000000 units,
// whose byte size would wrap to 0 in 32-bit arithmetic, so the check must not multiply in that
// width.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveDamagedString,
    testing::Values(DamagedCase{"Empty", {}, kEnd},
                    DamagedCase{"HalfWordLength", {0xFF, 0x2C}, kEnd},
                    DamagedCase{"HalfLongLength", {0xFF, 0xFF, 0xFF, 0x00, 0x01}, kEnd},
                    DamagedCase{"WideMarkerAlone", {0xFF, 0xFE, 0xFF}, kEnd},
                    DamagedCase{"ShortText", {0x05, 'a', 'b'}, kBad},
                    DamagedCase{"OddWideText", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}, kBad},
                    DamagedCase{"HugeLength", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, kBad},
                    DamagedCase{"HugeWideLength",
                                {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
                                kBad}),
    [](const auto &info) { return info.param.name; });

TEST(Archive, FixedSizeReadsFailAtTheEndOfTheData) {
  Archive in(Bytes{0x01, 0x02, 0x03});
  std::uint32_t value = 7;
  // A failed read consumes nothing and leaves the value alone, so the 16-bit read that follows
  // still starts at 01 02 and gives 0x0201.
  EXPECT_EQ(causeOf([&] { in >> value; }), ArchiveCause::EndOfFile);
  EXPECT_EQ(value, 7u);
  std::uint16_t word;
  in >> word;
  EXPECT_EQ(word, 0x0201);
  double d;
  EXPECT_EQ(causeOf([&] { in >> d; }), ArchiveCause::EndOfFile);
}

TEST(Archive, RejectsCountsTheDataCannotHold) {
  // Count 5 with 2 bytes left is refused at once, before a caller could reserve room for it. A
  // count that is itself cut short gives EndOfFile instead.
  Archive small(Bytes{0x05, 0x00, 0x01, 0x02});
  EXPECT_EQ(causeOf([&] { small.readCount(); }), ArchiveCause::BadFormat);
  Archive huge(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(causeOf([&] { huge.readCount(); }), ArchiveCause::BadFormat);
  Archive cut(Bytes{0xFF, 0xFF, 0x01});
  EXPECT_EQ(causeOf([&] { cut.readCount(); }), ArchiveCause::EndOfFile);
}

// Direction is fixed by the constructor. The cause names what the archive is, so reading from a
// storing one reports WriteOnly.
TEST(Archive, RejectsUseAgainstItsDirection) {
  Archive out;
  std::uint8_t byte;
  EXPECT_EQ(causeOf([&] { out >> byte; }), ArchiveCause::WriteOnly);
  Archive in(Bytes{0x00});
  EXPECT_EQ(causeOf([&] { in << std::uint8_t{1}; }), ArchiveCause::ReadOnly);
  EXPECT_EQ(causeOf([&] { in << std::string("x"); }), ArchiveCause::ReadOnly);
  EXPECT_EQ(causeOf([&] { in.writeCount(1); }), ArchiveCause::ReadOnly);
  EXPECT_TRUE(out.isStoring());
  EXPECT_TRUE(in.isLoading());
}

} // namespace
