/*
 * Reads a host stream in 128-byte pieces until the stream ends, appending to a chunk under a size
 * limit. Writes a buffer in as many calls as the host needs. Every call's reported byte count is
 * checked against what was asked.
 */
#include "ikit_vst3_state_stream.h"

namespace ikit {

namespace {

constexpr int kReadPiece = 128;

}  // namespace

bool ReadWholeStream(vst3::IBStream& stream, StateChunk& chunk, bool keepFailingReads)
{
    // The limit counts only the bytes this call appends, not what the chunk already held.
    const int start = chunk.Size();
    uint8_t piece[kReadPiece];
    for (;;) {
        vst3::int32 moved = 0;
        const vst3::tresult result = stream.read(piece, kReadPiece, &moved);
        // A reported count outside 0..128 ends reading with false, before any bytes are kept.
        if (moved < 0 || moved > kReadPiece)
            return false;
        if (result != vst3::kResultOk && !keepFailingReads && !(result == vst3::kResultFalse && moved == 0))
            return false;
        if (moved == 0)
            return true;
        if (chunk.Size() - start + moved > kMaxStateStreamBytes || chunk.PutBytes(piece, moved) < 0)
            return false;
    }
}

bool WriteWholeStream(vst3::IBStream& stream, const uint8_t* bytes, int count)
{
    int done = 0;
    // A count of 0 gives true without calling the stream at all.
    while (done < count) {
        const vst3::int32 asked = count - done;
        vst3::int32 moved = 0;
        // The interface takes a non-const buffer though it only reads it.
        if (stream.write(const_cast<uint8_t*>(bytes + done), asked, &moved) != vst3::kResultOk || moved < 1 ||
            moved > asked)
            return false;
        done += moved;
    }
    return true;
}

}  // namespace ikit
