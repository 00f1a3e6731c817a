// Moving the 344-byte state stream through a host's byte stream, which may move
// fewer bytes per call than asked. Called on the host's main thread.
#pragma once

#include <cstdint>
#include <optional>

#include "plugin/quillorn_state.h"

// What a host stream call reported. `False` is the host's "no (more) data" answer,
// which only the end-of-stream probe accepts.
enum class StreamResult { Ok, False, Error };

class HostByteStream {
public:
    virtual ~HostByteStream() = default;
    virtual StreamResult Read(uint8_t* dst, int32_t count, int32_t& moved) = 0;
    virtual StreamResult Write(const uint8_t* src, int32_t count, int32_t& moved) = 0;
};

// True only when all 344 bytes went out.
bool WriteStateStream(HostByteStream& stream, const StateStreamBytes& bytes);

// The stream's bytes when it holds exactly 344 of them, else nothing. The bytes are
// not checked here: DecodeStateStream does that.
std::optional<StateStreamBytes> ReadStateStream(HostByteStream& stream);
