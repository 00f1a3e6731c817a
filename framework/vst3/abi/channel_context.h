// The host's channel (track) context: name, colour, index. Declarations only.
#pragma once

#include "host.h"

namespace vst3 {

// Attribute keys of the list given to setChannelContextInfos.
namespace ChannelContext {
inline constexpr AttrID kChannelUIDKey = "channel uid";
inline constexpr AttrID kChannelUIDLengthKey = "channel uid length";
inline constexpr AttrID kChannelNameKey = "channel name";
inline constexpr AttrID kChannelNameLengthKey = "channel name length";
inline constexpr AttrID kChannelColorKey = "channel color";
inline constexpr AttrID kChannelIndexKey = "channel index";
inline constexpr AttrID kChannelIndexNamespaceOrderKey = "channel index namespace order";
inline constexpr AttrID kChannelIndexNamespaceKey = "channel index namespace";
inline constexpr AttrID kChannelIndexNamespaceLengthKey = "channel index namespace length";

class IInfoListener : public FUnknown {
 public:
  virtual tresult VST3_CALL setChannelContextInfos(IAttributeList* list) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0);
};
}  // namespace ChannelContext

}  // namespace vst3
