// Moving state bytes through a host's stream, which may move fewer bytes per
// call than asked. Called on the host's main thread.
#pragma once

#include "abi/stream.h"
#include "framework/state_chunk.h"

namespace ikit {

// States beyond this size are refused unread.
constexpr int kMaxStateStreamBytes = 1 << 20;

// Appends the stream's bytes up to its end (a read that moves nothing, or
// answers kResultFalse with nothing). A stream that fails part way, or holds
// more than the limit, gives false. With keepFailingReads, the bytes of a read
// that reports failure are kept and reading goes on, for a host that reports
// every short read as a failure.
bool ReadWholeStream(vst3::IBStream& stream, StateChunk& chunk, bool keepFailingReads);

// True only when every byte went out.
bool WriteWholeStream(vst3::IBStream& stream, const uint8_t* bytes, int count);

}  // namespace ikit
