#include "plugin/ibstream_byte_stream.h"

namespace {

StreamResult FromHostResult(vst3::tresult result)
{
    if (result == vst3::kResultOk)
        return StreamResult::Ok;
    return result == vst3::kResultFalse ? StreamResult::False : StreamResult::Error;
}

}  // namespace

StreamResult IBStreamByteStream::Read(uint8_t* dst, int32_t count, int32_t& moved)
{
    vst3::int32 done = 0;  // hosts that never fill the count have moved nothing
    const vst3::tresult result = mStream.read(dst, count, &done);
    moved = done;
    return FromHostResult(result);
}

StreamResult IBStreamByteStream::Write(const uint8_t* src, int32_t count, int32_t& moved)
{
    vst3::int32 done = 0;
    // The interface takes a mutable pointer but only reads through it.
    const vst3::tresult result = mStream.write(const_cast<uint8_t*>(src), count, &done);
    moved = done;
    return FromHostResult(result);
}
