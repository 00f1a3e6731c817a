/*
 * Tests the little-endian writers and readers over a StateChunk, and the twelve-byte editor-size
 * record built on them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/chunk_io.h"
#include "framework/editor_size.h"

namespace ikit {
namespace {

std::vector<uint8_t> Bytes(const StateChunk& chunk)
{
    return std::vector<uint8_t>(chunk.Data(), chunk.Data() + chunk.Size());
}

TEST(ChunkIO, WritesLittleEndianAndReadsBack)
{
    StateChunk chunk;
    // Each writer returns the chunk's new size, which is the position where the next value starts.
    EXPECT_EQ(PutInt32LE(chunk, 0x01020304), 4);
    EXPECT_EQ(PutFloatLE(chunk, 1.0f), 8);
    EXPECT_EQ(PutDoubleLE(chunk, -0.5), 16);
    // In IEEE 754, 1.0f is 0x3F800000 and -0.5 is 0xBFE0000000000000, each stored low byte first.
    EXPECT_EQ(Bytes(chunk), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0,
                                                  0, 0, 0xE0, 0xBF}));
    int32_t i = 0;
    float f = 0;
    double d = 0;
    EXPECT_EQ(GetInt32LE(chunk, 0, i), 4);
    EXPECT_EQ(GetFloatLE(chunk, 4, f), 8);
    EXPECT_EQ(GetDoubleLE(chunk, 8, d), 16);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -0.5);
}

TEST(ChunkIO, ReadersRefuseWhatIsNotThere)
{
    StateChunk chunk;
    PutInt32LE(chunk, 7);
    int32_t i = 42;
    double d = 42;
    EXPECT_EQ(GetDoubleLE(chunk, 0, d), -1);
    EXPECT_EQ(GetInt32LE(chunk, 1, i), -1);
    EXPECT_EQ(GetInt32LE(chunk, -1, i), -1);
    // A position near INT32_MAX must be refused without pos + 4 overflowing.
    EXPECT_EQ(GetInt32LE(chunk, -1 + 0x7FFFFFFF, i), -1);
    // A refused read leaves its output as it was.
    EXPECT_EQ(i, 42);
    EXPECT_EQ(d, 42);
}

TEST(EditorSizeRecord, RoundTripsTwelveBytesAndRefusesAShortRecord)
{
    StateChunk chunk;
    PutInt32LE(chunk, 99);  // something before the record
    ASSERT_TRUE(AppendEditorSizeRecord(chunk, {1650, 1140, 1.5f}));
    ASSERT_EQ(chunk.Size(), 16);
    EXPECT_EQ(Bytes(chunk)[4], 0x72);  // 1650 = 0x672, low byte first
    EXPECT_EQ(Bytes(chunk)[5], 0x06);

    EditorSize size;
    // The record is read from position 4, and the returned 16 is the position after it.
    EXPECT_EQ(ReadEditorSizeRecord(chunk, 4, size), 16);
    EXPECT_EQ(size.width, 1650);
    EXPECT_EQ(size.height, 1140);
    EXPECT_EQ(size.drawScale, 1.5f);

    EditorSize untouched{1, 2, 3.0f};
    EXPECT_EQ(ReadEditorSizeRecord(chunk, 8, untouched), -1);  // only 8 bytes left
    EXPECT_EQ(untouched.width, 1);
    EXPECT_EQ(untouched.height, 2);
    EXPECT_EQ(untouched.drawScale, 3.0f);
}

}  // namespace
}  // namespace ikit
