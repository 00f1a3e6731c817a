/*
 * Implements the list's string and binary accessors over its one keyed map of values: strings are
 * kept as UTF-16 and bytes as a vector, each under its id. A get answers kResultFalse when the id
 * is absent or holds a value of another type.
 */
#include "attribute_list.h"

#include <algorithm>
#include <cstring>

#include "../base/strings.h"

namespace vst3::testing {

tresult VST3_CALL AttributeList::setString(AttrID id, const TChar* string) {
  if (string == nullptr) return kInvalidArgument;
  return store(id, std::u16string(string));
}

tresult VST3_CALL AttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes) {
  std::u16string text;
  if (fetch(id, text) != kResultOk) return kResultFalse;
  // Room is counted in whole units, so an odd byte count rounds down.
  const size_t room = sizeInBytes / sizeof(TChar);
  if (string == nullptr || room == 0) return kResultFalse;
  // With 10 bytes room is 5: "abcdef" normally copies 4 units plus a terminator; with terminators
  // omitted it copies 5 and writes none.
  const size_t copied = std::min(text.size(), omitTerminators_ ? room : room - 1);
  std::memcpy(string, text.data(), copied * sizeof(TChar));
  if (copied < room) string[copied] = 0;
  return kResultOk;
}

tresult VST3_CALL AttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes) {
  if (data == nullptr && sizeInBytes > 0) return kInvalidArgument;
  const auto* bytes = static_cast<const uint8*>(data);
  return store(id, std::vector<uint8>(bytes, bytes + sizeInBytes));
}

tresult VST3_CALL AttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes) {
  const auto found = id != nullptr ? values_.find(id) : values_.end();
  if (found == values_.end() || !std::holds_alternative<std::vector<uint8>>(found->second)) return kResultFalse;
  const auto& bytes = std::get<std::vector<uint8>>(found->second);
  // Points into the list's own vector rather than into a copy.
  data = bytes.data();
  sizeInBytes = static_cast<uint32>(bytes.size());
  return kResultOk;
}

void AttributeList::setText(AttrID id, const char* utf8) {
  // Each UTF-8 byte yields at most one UTF-16 unit, so the byte count plus one always holds the
  // text and its terminator; null is sized as empty.
  std::vector<TChar> text(std::strlen(utf8 != nullptr ? utf8 : "") + 1);
  utf8ToUtf16(utf8, text.data(), static_cast<int32>(text.size()));
  setString(id, text.data());
}

}  // namespace vst3::testing
