// A host's VST3 byte stream seen as the state I/O's byte stream. Host main thread.
#pragma once

#include "abi/stream.h"
#include "plugin/state_stream_io.h"

class IBStreamByteStream : public HostByteStream {
public:
    explicit IBStreamByteStream(vst3::IBStream& stream) : mStream(stream) {}

    StreamResult Read(uint8_t* dst, int32_t count, int32_t& moved) override;
    StreamResult Write(const uint8_t* src, int32_t count, int32_t& moved) override;

private:
    vst3::IBStream& mStream;
};
