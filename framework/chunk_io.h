// Little-endian values in state chunks, whatever the machine's byte order.
// Writers return the chunk's new size or -1 (nothing appended); readers return
// the position after the value or -1 (out untouched). UI thread, like the chunks.
#pragma once

#include <cstdint>

#include "framework/state_chunk.h"

namespace ikit {

void StoreInt32LE(uint8_t* bytes, int32_t value);
void StoreFloatLE(uint8_t* bytes, float value);
void StoreDoubleLE(uint8_t* bytes, double value);
int32_t LoadInt32LE(const uint8_t* bytes);
float LoadFloatLE(const uint8_t* bytes);
double LoadDoubleLE(const uint8_t* bytes);

int PutInt32LE(StateChunk& chunk, int32_t value);
int PutFloatLE(StateChunk& chunk, float value);
int PutDoubleLE(StateChunk& chunk, double value);
int GetInt32LE(const StateChunk& chunk, int pos, int32_t& out);
int GetFloatLE(const StateChunk& chunk, int pos, float& out);
int GetDoubleLE(const StateChunk& chunk, int pos, double& out);

}  // namespace ikit
