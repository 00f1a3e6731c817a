// The host's channel (track) context as the plug-in keeps it: name, uid,
// index, colour and index namespace. Thread: the host's UI thread.
#pragma once

#include <cstdint>

#include "abi/host.h"
#include "framework/heap_string.h"

namespace ikit {

struct ChannelContextInfo {
    HeapString name;
    HeapString indexNamespace;
    HeapString uid;
    int32_t namespaceOrder = 0;
    int32_t index = 0;
    uint32_t colour = 0;  // 0xAARRGGBB as the host gives it
};

// Reads every attribute the list holds into info; absent ones leave their
// value as it was. Texts are bounded and always terminated whatever lengths
// the host claims. False for a missing list.
bool ReadChannelContext(vst3::IAttributeList* list, ChannelContextInfo& info);

}  // namespace ikit
