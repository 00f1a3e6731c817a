#include "plugin/state_stream_io.h"

namespace {

// All of the stream's bytes through `move`, which hosts may answer in parts; an
// answer that fails, moves nothing or moves more than asked ends it.
template <typename Move>
bool MoveWholeStream(Move move)
{
    int32_t done = 0;
    while (done < kStateStreamSize) {
        const int32_t asked = kStateStreamSize - done;
        int32_t moved = 0;
        if (move(done, asked, moved) != StreamResult::Ok || moved < 1 || moved > asked)
            return false;
        done += moved;
    }
    return true;
}

}  // namespace

bool WriteStateStream(HostByteStream& stream, const StateStreamBytes& bytes)
{
    return MoveWholeStream([&](int32_t done, int32_t asked, int32_t& moved) {
        return stream.Write(bytes.data() + done, asked, moved);
    });
}

std::optional<StateStreamBytes> ReadStateStream(HostByteStream& stream)
{
    StateStreamBytes bytes{};
    const auto read = [&](int32_t done, int32_t asked, int32_t& moved) {
        return stream.Read(bytes.data() + done, asked, moved);
    };
    if (!MoveWholeStream(read))
        return std::nullopt;
    // A longer stream is some other format, not ours with trailing bytes to ignore.
    uint8_t extra = 0;
    int32_t moved = 0;
    if (stream.Read(&extra, 1, moved) == StreamResult::Error || moved != 0)
        return std::nullopt;
    return bytes;
}
