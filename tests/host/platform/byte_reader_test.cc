#include "platform/uefi/byte_reader.h"

#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

TEST(ByteReaderTest, AReadPastTheEndFailsItForGood) {
  const Bytes bytes = {1, 2, 3, 4, 5};
  ByteReader in(bytes);
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.BigU16(), 0x0304);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.U16(), 0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.ok());
}

TEST(ByteReaderTest, SizesFromOutsideDoNotWrapAround) {
  const Bytes bytes(8);
  EXPECT_TRUE(ByteReader(bytes, 1).Take(SIZE_MAX).empty());
  EXPECT_TRUE(ByteReader(bytes).ReadArray<uint32_t>(SIZE_MAX / 4 + 2).empty());
  EXPECT_FALSE(ByteReader(bytes, 9).ok());
  EXPECT_EQ(Clip(ByteView(bytes), 6, SIZE_MAX).size(), 2);
}

TEST(ByteReaderTest, ATextMayLieAtAnOddAddressButNeedsItsTerminator) {
  const Bytes bytes = {9, 'a', 0, 0, 0, 'b', 0, 0};
  ByteReader in(bytes, 1);
  EXPECT_EQ(in.Utf16Z(), u"a");
  EXPECT_EQ(in.Utf16Z(), u"");
  EXPECT_FALSE(in.ok());
}

}  // namespace
}  // namespace orvo::test
