/*
 * Copies a slot name, cutting it to fit; null becomes empty.
 */
#include "framework/preset_slot.h"

#include <cstdio>

namespace ikit {

void PresetSlot::SetName(const char* text)
{
    std::snprintf(name, sizeof(name), "%s", text ? text : "");
}

}  // namespace ikit
