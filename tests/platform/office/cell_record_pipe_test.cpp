// The cell records made on the pipe's thread: in order with their bytes, a maker's failure after
// the records before it, a caller that stops early stopping the maker.

#include "platform/office/companion/records/cell_record_pipe.h"
#include "platform/office/excel_interfaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace office {
namespace {

// Texts of many lengths, so that each record clears what the one before it left.
CellRecordFields fieldsOf(std::size_t index) {
  CellRecordFields fields;
  fields.left = static_cast<double>(index) * 1.5;
  fields.address = "$A$" + std::to_string(index + 1);
  fields.text = std::u16string(index * 37 % 700, u'x');
  fields.auxText1 = std::to_string(index);
  fields.fontName = index % 3 == 0 ? "Arial" : "Times New Roman";
  return fields;
}

CellRecordPipe::Maker encodingFieldsOf() {
  return [](std::size_t index, CellRecordEncoder &encoder) -> const CellRecord & {
    return encoder.encode(fieldsOf(index));
  };
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

TEST(CellRecordPipe, RecordsComeInOrderWithTheBytesOfAFreshEncoder) {
  constexpr std::size_t kCount = 3000;
  // Either side now and then slower than the other: each waits for the other in turn.
  CellRecordPipe pipe(kCount,
                      [](std::size_t index, CellRecordEncoder &encoder) -> const CellRecord & {
                        if (index == 1000 || index == 2500)
                          pause();
                        return encoder.encode(fieldsOf(index));
                      });
  std::size_t received = 0;
  while (const CellRecord *record = pipe.next()) {
    const CellRecord expected = EncodeCellRecord(fieldsOf(received));
    ASSERT_EQ(std::memcmp(record->data(), expected.data(), expected.size()), 0) << received;
    if (received == 200 || received == 2000)
      pause();
    ++received;
  }
  EXPECT_EQ(received, kCount);
  EXPECT_EQ(pipe.next(), nullptr);
}

TEST(CellRecordPipe, NothingToMakeGivesNoRecord) {
  CellRecordPipe pipe(0, encodingFieldsOf());
  EXPECT_EQ(pipe.next(), nullptr);
}

TEST(CellRecordPipe, AFailureComesAfterEveryRecordBeforeItAndEndsTheMaking) {
  constexpr std::size_t kFailAt = 700;
  std::size_t made = 0; // read once the pipe has ended
  std::size_t received = 0;
  try {
    CellRecordPipe pipe(
        2000, [&](std::size_t index, CellRecordEncoder &encoder) -> const CellRecord & {
          ++made;
          if (index == kFailAt)
            throw AutomationError(0x800706BA,
                                  "The object invoked has disconnected from its clients.");
          return encoder.encode(fieldsOf(index));
        });
    while (const CellRecord *record = pipe.next()) {
      const CellRecord expected = EncodeCellRecord(fieldsOf(received));
      ASSERT_EQ(std::memcmp(record->data(), expected.data(), expected.size()), 0) << received;
      ++received;
    }
    ADD_FAILURE() << "the failure was not raised";
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.description(), "The object invoked has disconnected from its clients.");
  }
  EXPECT_EQ(received, kFailAt);
  EXPECT_EQ(made, kFailAt + 1);
}

TEST(CellRecordPipe, ACallerThatStopsEarlyStopsTheMaker) {
  constexpr std::size_t kTaken = 50;
  std::size_t made = 0; // read once the pipe has ended
  {
    CellRecordPipe pipe(100000,
                        [&](std::size_t index, CellRecordEncoder &encoder) -> const CellRecord & {
                          ++made;
                          return encoder.encode(fieldsOf(index));
                        });
    for (std::size_t i = 0; i < kTaken; ++i)
      ASSERT_NE(pipe.next(), nullptr);
    pause(); // the maker gets as far as it may
  }
  EXPECT_GE(made, kTaken);
  EXPECT_LE(made, kTaken + CellRecordPipe::kRecordsAhead);
}

} // namespace
} // namespace office
