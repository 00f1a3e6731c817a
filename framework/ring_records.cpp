/*
 * Copies a SysEx view into a fixed-size record so the bytes can travel through a ring after the
 * sender's buffer is gone.
 */
#include "framework/ring_records.h"

#include <cstring>

namespace ikit {

bool MakeSysExRecord(const SysExMessage& message, SysExRecord& out)
{
    if (message.size < 0 || message.size > SysExRecord::kMaxSize)
        return false;
    out.offset = message.offset;
    out.size = message.size;
    // With null data the whole payload is zeroed, while size keeps the given value.
    if (message.data)
        std::memcpy(out.data, message.data, static_cast<size_t>(message.size));
    else
        std::memset(out.data, 0, sizeof(out.data));
    return true;
}

}  // namespace ikit
