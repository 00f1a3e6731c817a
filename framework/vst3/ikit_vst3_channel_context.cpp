/*
 * Fills a ChannelContextInfo from the host's attribute list, reading each attribute on its own so
 * a missing one keeps the old value; texts are read through their length attribute and bounded to
 * 1023 UTF-16 units.
 */
#include "ikit_vst3_channel_context.h"

#include <algorithm>

#include "abi/channel_context.h"
#include "base/strings.h"

namespace ikit {

namespace {

namespace cc = vst3::ChannelContext;

// Longer texts are cut: track names and uids are short in every host.
constexpr int kMaxTextUnits = 1024;

void ReadText(vst3::IAttributeList& list, vst3::AttrID lengthKey, vst3::AttrID textKey, HeapString& out)
{
    // A missing, negative or too large length becomes 1023: a claimed 5000 reads at most 1024
    // units (2048 bytes) and ends at unit 1023.
    vst3::int64 length = kMaxTextUnits - 1;
    if (list.getInt(lengthKey, length) != vst3::kResultOk || length < 0 || length > kMaxTextUnits - 1)
        length = kMaxTextUnits - 1;
    vst3::TChar text[kMaxTextUnits] = {};
    const auto units = static_cast<vst3::uint32>(length + 1);
    if (list.getString(textKey, text, units * sizeof(vst3::TChar)) != vst3::kResultOk)
        return;
    text[length] = 0;  // the host may fill the room without a terminator
    // Three UTF-8 bytes per UTF-16 unit covers every unit, plus a terminator.
    char utf8[kMaxTextUnits * 3 + 1];
    vst3::utf16ToUtf8(text, static_cast<vst3::int32>(length), utf8, sizeof(utf8));
    out.Set(utf8);
}

// Only a successful read is cast into the field.
template <typename T>
void ReadInt(vst3::IAttributeList& list, vst3::AttrID key, T& out)
{
    vst3::int64 value = 0;
    if (list.getInt(key, value) == vst3::kResultOk)
        out = static_cast<T>(value);
}

}  // namespace

// Returns true even when no attribute is present.
bool ReadChannelContext(vst3::IAttributeList* list, ChannelContextInfo& info)
{
    if (!list)
        return false;
    ReadText(*list, cc::kChannelNameLengthKey, cc::kChannelNameKey, info.name);
    ReadText(*list, cc::kChannelUIDLengthKey, cc::kChannelUIDKey, info.uid);
    ReadInt(*list, cc::kChannelIndexKey, info.index);
    ReadInt(*list, cc::kChannelColorKey, info.colour);
    ReadInt(*list, cc::kChannelIndexNamespaceOrderKey, info.namespaceOrder);
    ReadText(*list, cc::kChannelIndexNamespaceLengthKey, cc::kChannelIndexNamespaceKey, info.indexNamespace);
    return true;
}

}  // namespace ikit
