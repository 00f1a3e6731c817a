/*
 * Checks the state stream reader and writer against a fake host stream that can be limited to a
 * few bytes per call and made to misbehave on one chosen call. A transfer must loop over short
 * moves, read exactly kStateStreamSize bytes and then meet a clean end, and fail on an error, a
 * call that moves nothing or a call that reports more than it was asked for.
 */
#include "plugin/state_stream_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A host stream over a byte vector that moves at most `perCall` bytes per call and
// can be told to misbehave on one call.
class FakeHostStream : public HostByteStream {
public:
    enum class Fault { None, Error, MovesNothing, OverReports };

    std::vector<uint8_t> data;
    size_t pos = 0;
    int32_t perCall = 1;
    StreamResult endResult = StreamResult::False;  // answer of a read at the end
    // Index of the call that misbehaves, counted from 0 over every read and write; -1 never
    // matches, since calls starts at 0 and only grows.
    int faultyCall = -1;
    Fault fault = Fault::None;
    int calls = 0;

    StreamResult Read(uint8_t* dst, int32_t count, int32_t& moved) override
    {
        if (const auto r = Misbehave(count, moved))
            return *r;
        const size_t left = data.size() - pos;
        // Moves the smallest of the request, the per-call limit and what is left: count 344,
        // perCall 100 and 50 bytes left give 50.
        moved = static_cast<int32_t>(std::min<size_t>({static_cast<size_t>(count), static_cast<size_t>(perCall), left}));
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), moved, dst);
        pos += static_cast<size_t>(moved);
        // Moving nothing means the end was reached; endResult lets a test answer that end probe
        // with False, Ok or Error.
        return moved == 0 ? endResult : StreamResult::Ok;
    }

    StreamResult Write(const uint8_t* src, int32_t count, int32_t& moved) override
    {
        if (const auto r = Misbehave(count, moved))
            return *r;
        moved = std::min(count, perCall);
        data.insert(data.end(), src, src + moved);
        return StreamResult::Ok;
    }

private:
    std::optional<StreamResult> Misbehave(int32_t count, int32_t& moved)
    {
        // Every call is counted, faulty or not, so faultyCall names a position in the whole call
        // sequence.
        if (calls++ != faultyCall)
            return std::nullopt;
        switch (fault) {
        case Fault::Error: moved = 0; return StreamResult::Error;
        case Fault::MovesNothing: moved = 0; return StreamResult::Ok;
        case Fault::OverReports: moved = count + 1; return StreamResult::Ok;
        case Fault::None: break;
        }
        return std::nullopt;
    }
};

StateStreamBytes SomeStream()
{
    StateStreamBytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

TEST(StateStreamIo, OneBytePerCallStillMovesTheWholeStream)
{
    const StateStreamBytes bytes = SomeStream();
    FakeHostStream stream;
    ASSERT_TRUE(WriteStateStream(stream, bytes));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), stream.data.begin(), stream.data.end()));

    for (StreamResult end : {StreamResult::False, StreamResult::Ok}) {
        stream.pos = 0;
        stream.endResult = end;
        EXPECT_EQ(ReadStateStream(stream), std::optional<StateStreamBytes>(bytes));
    }
}

TEST(StateStreamIo, ReadWantsExactly344Bytes)
{
    // With perCall 100, 0 and 343 bytes end early, while 345 and 1000 leave data after 344 bytes
    // for the end probe to find.
    for (size_t size : {size_t{0}, size_t{343}, size_t{345}, size_t{1000}}) {
        FakeHostStream stream;
        stream.perCall = 100;
        stream.data.assign(size, 0);
        EXPECT_EQ(ReadStateStream(stream), std::nullopt) << size;
    }
    FakeHostStream stream;
    stream.data.assign(kStateStreamSize, 0);
    stream.endResult = StreamResult::Error;  // the end probe failing is no clean end
    EXPECT_EQ(ReadStateStream(stream), std::nullopt);
}

TEST(StateStreamIo, AMisbehavingCallFailsTheTransfer)
{
    using Fault = FakeHostStream::Fault;
    for (Fault fault : {Fault::Error, Fault::MovesNothing, Fault::OverReports}) {
        // Call 0 fails the very first move; with one byte per call, call 200 falls in the middle
        // of the 344-byte transfer.
        for (int call : {0, 200}) {
            FakeHostStream writer;
            writer.faultyCall = call;
            writer.fault = fault;
            EXPECT_FALSE(WriteStateStream(writer, SomeStream())) << static_cast<int>(fault) << " at " << call;

            FakeHostStream reader;
            const StateStreamBytes bytes = SomeStream();
            reader.data.assign(bytes.begin(), bytes.end());
            reader.faultyCall = call;
            reader.fault = fault;
            EXPECT_EQ(ReadStateStream(reader), std::nullopt) << static_cast<int>(fault) << " at " << call;
        }
    }
}

}  // namespace
