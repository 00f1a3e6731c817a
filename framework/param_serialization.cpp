/*
 * Stores the default state as one 8-byte little-endian double per parameter, at offset index × 8.
 * The writer builds the whole block in a vector and appends it with a single PutBytes. The reader
 * first checks the block's length and that every value is finite, and only then sets the
 * parameters, tracing each one.
 */
#include "framework/param_serialization.h"

#include <cmath>
#include <vector>

#include "framework/chunk_io.h"
#include "framework/trace.h"

namespace ikit {

namespace {
// Bytes per stored value; three parameters take 24 bytes.
constexpr int kValueBytes = 8;
}

bool WriteParamValues(const PointerList<IParam>& params, StateChunk& chunk)
{
    const int count = params.Count();
    if (count == 0)
        return true;
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * kValueBytes);
    for (int i = 0; i < count; ++i) {
        const IParam* param = params.Get(i);
        TraceCall("ikit::IPluginBase::SerializeParams", __LINE__, "%d %s %f", i, param->ParamName(),
                  param->Value());
        StoreDoubleLE(bytes.data() + i * kValueBytes, param->Value());
    }
    // PutBytes is treated as having failed when it answers a negative size.
    return chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

int ReadParamValues(const PointerList<IParam>& params, const StateChunk& chunk, int pos)
{
    const int count = params.Count();
    // Dividing the remaining bytes, rather than multiplying count by 8, cannot overflow. With size
    // 30, pos 6 and count 3: 24 / 8 = 3, so the read goes ahead.
    if (pos < 0 || pos > chunk.Size() || (chunk.Size() - pos) / kValueBytes < count)
        return -1;
    // Check the whole block before touching any parameter.
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[i] = LoadDoubleLE(chunk.Data() + pos + i * kValueBytes);
        if (!std::isfinite(values[i]))
            return -1;
    }
    for (int i = 0; i < count; ++i) {
        IParam* param = params.Get(i);
        param->SetValue(values[i]);
        TraceCall("ikit::IPluginBase::UnserializeParams", __LINE__, "%d %s %f", i, param->ParamName(),
                  param->Value());
    }
    // Continuing that case: 6 + 3 × 8 = 30.
    return pos + count * kValueBytes;
}

}  // namespace ikit
