/*
 * Converts 32-bit integers, floats and doubles to and from little-endian bytes by shifting, so the
 * machine's byte order never matters, and appends or reads them in a StateChunk. The Store and
 * Load functions work on raw byte arrays. Put and Get take one of them as a function pointer and
 * go through the chunk's PutBytes and GetBytes, so each typed wrapper just binds a type to its
 * converter.
 */
#include "framework/chunk_io.h"

#include <bit>

namespace ikit {

namespace {

// Byte i takes bits 8i to 8i+7, so 0x01020304 over 4 bytes becomes 04 03 02 01.
void StoreLE(uint8_t* bytes, uint64_t bits, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The cast to uint64_t before shifting keeps shifts of 32 and more defined for 8-byte values.
uint64_t LoadLE(const uint8_t* bytes, int count)
{
    uint64_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return bits;
}

template <typename T>
int Put(StateChunk& chunk, T value, void (*store)(uint8_t*, T))
{
    uint8_t bytes[sizeof(T)];
    store(bytes, value);
    return chunk.PutBytes(bytes, sizeof(T));
}

template <typename T>
int Get(const StateChunk& chunk, int pos, T& out, T (*load)(const uint8_t*))
{
    uint8_t bytes[sizeof(T)];
    // The value is decoded only on success, so a short read leaves the caller's out as it was.
    const int next = chunk.GetBytes(bytes, sizeof(T), pos);
    if (next >= 0)
        out = load(bytes);
    return next;
}

}  // namespace

void StoreInt32LE(uint8_t* bytes, int32_t value) { StoreLE(bytes, static_cast<uint32_t>(value), 4); }
// bit_cast carries the exact bit pattern, so -0.0 and NaN payloads survive a round trip.
void StoreFloatLE(uint8_t* bytes, float value) { StoreLE(bytes, std::bit_cast<uint32_t>(value), 4); }
void StoreDoubleLE(uint8_t* bytes, double value) { StoreLE(bytes, std::bit_cast<uint64_t>(value), 8); }

// Bytes FF FF FF FF load as 0xFFFFFFFF and convert to -1 under C++20's modular integer conversion.
int32_t LoadInt32LE(const uint8_t* bytes) { return static_cast<int32_t>(static_cast<uint32_t>(LoadLE(bytes, 4))); }
float LoadFloatLE(const uint8_t* bytes) { return std::bit_cast<float>(static_cast<uint32_t>(LoadLE(bytes, 4))); }
double LoadDoubleLE(const uint8_t* bytes) { return std::bit_cast<double>(LoadLE(bytes, 8)); }

int PutInt32LE(StateChunk& chunk, int32_t value) { return Put(chunk, value, StoreInt32LE); }
int PutFloatLE(StateChunk& chunk, float value) { return Put(chunk, value, StoreFloatLE); }
int PutDoubleLE(StateChunk& chunk, double value) { return Put(chunk, value, StoreDoubleLE); }

int GetInt32LE(const StateChunk& chunk, int pos, int32_t& out) { return Get(chunk, pos, out, LoadInt32LE); }
int GetFloatLE(const StateChunk& chunk, int pos, float& out) { return Get(chunk, pos, out, LoadFloatLE); }
int GetDoubleLE(const StateChunk& chunk, int pos, double& out) { return Get(chunk, pos, out, LoadDoubleLE); }

}  // namespace ikit
