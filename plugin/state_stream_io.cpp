#include "plugin/state_stream_io.h"

bool WriteStateStream(HostByteStream& stream, const StateStreamBytes& bytes)
{
    int32_t done = 0;
    while (done < kStateStreamSize) {
        const int32_t asked = kStateStreamSize - done;
        int32_t moved = 0;
        if (stream.Write(bytes.data() + done, asked, moved) != StreamResult::Ok || moved < 1 || moved > asked)
            return false;
        done += moved;
    }
    return true;
}

std::optional<StateStreamBytes> ReadStateStream(HostByteStream& stream)
{
    StateStreamBytes bytes{};
    int32_t done = 0;
    while (done < kStateStreamSize) {
        const int32_t asked = kStateStreamSize - done;
        int32_t moved = 0;
        if (stream.Read(bytes.data() + done, asked, moved) != StreamResult::Ok || moved < 1 || moved > asked)
            return std::nullopt;
        done += moved;
    }
    // A longer stream is some other format, not ours with trailing bytes to ignore.
    uint8_t extra = 0;
    int32_t moved = 0;
    if (stream.Read(&extra, 1, moved) == StreamResult::Error || moved != 0)
        return std::nullopt;
    return bytes;
}
