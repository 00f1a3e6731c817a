// Interface ids and vtable slots as Windows hosts expect them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "abi/all.h"
#include "base/strings.h"

namespace vst3 {
namespace {

// Formats the 16 id bytes as uppercase two-digit hex separated by single spaces, the same form as
// the expected strings below, so a failure shows which byte differs.
std::string hexBytes(const char* id) {
  std::string text;
  char byte[4];
  for (int i = 0; i < 16; ++i) {
    // Casting through uint8 first stops bytes of 0x80 and above from sign-extending when char is
    // signed. The four-char buffer holds a space, two digits and the terminator.
    std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", static_cast<unsigned>(static_cast<uint8>(id[i])));
    text += byte;
  }
  return text;
}

// One row of the id table: the printed name for the failure message, a reference to the
// interface's static id, and the expected byte text.
struct IidCase {
  const char* name;
  const Fuid& iid;
  const char* bytes;
};

// Compares the raw bytes in memory order, the same way the id is laid out when a host passes it.
TEST(InterfaceIds, MatchTheBytesHostsCompare) {
  const IidCase cases[] = {
      {"FUnknown", FUnknown::iid, "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46"},
      {"IPluginFactory", IPluginFactory::iid, "1C 81 4D 7A 11 52 1F 4A AE D9 D2 EE 0B 43 BF 9F"},
      {"IPluginFactory2", IPluginFactory2::iid, "50 B6 07 00 4B F2 0B 4C A4 64 ED B9 F0 0B 2A BB"},
      {"IPluginFactory3", IPluginFactory3::iid, "AB A2 55 45 23 C1 57 4E 9B 12 29 10 36 87 89 31"},
      {"IPluginBase", IPluginBase::iid, "DB 8D 88 22 6E 15 AE 45 83 58 B3 48 08 19 06 25"},
      {"IComponent", IComponent::iid, "31 FF 31 E8 D5 F2 01 43 92 8E BB EE 25 69 78 02"},
      {"IAudioProcessor", IAudioProcessor::iid, "99 3F 04 42 DA B7 3C 45 A5 69 E7 9D 9A AE C3 3D"},
      {"IProcessContextRequirements", IProcessContextRequirements::iid,
       "03 43 65 2A 76 EF 3D 4E 95 B5 FE 83 73 0E F6 D0"},
      {"IEditController", IEditController::iid, "E3 BB D7 DC 42 77 8D 44 A8 74 AA CC 97 9C 75 9E"},
      {"IEditController2", IEditController2::iid, "59 FE 4E 7F 20 F3 67 49 AC 27 A3 AE AF B6 30 38"},
      {"IUnitInfo", IUnitInfo::iid, "B5 D6 4B 3D 3A 91 D2 4F A8 86 E7 68 A5 EB 92 C1"},
      {"IConnectionPoint", IConnectionPoint::iid, "6F 15 A4 70 6E 6E 26 40 98 91 48 BF AA 60 D8 D1"},
      {"IMidiMapping", IMidiMapping::iid, "F7 F9 0F DF B7 49 69 46 B6 3A B7 32 7A DB F5 E5"},
      {"IInfoListener", ChannelContext::IInfoListener::iid, "81 47 19 0F 98 8D DA 4A BB A0 C1 EF C0 11 D8 D0"},
      {"IPlugView", IPlugView::iid, "07 25 C3 5B 60 D0 EA 49 A6 15 1B 52 2B 75 5B 29"},
      {"IPlugViewContentScaleSupport", IPlugViewContentScaleSupport::iid,
       "90 96 ED 65 C4 8A 25 45 8A AD EF 7A 72 EA 70 3F"},
      {"IPlugFrame", IPlugFrame::iid, "01 AF 7F 36 A9 AF 93 46 8D 4D A2 A0 ED 08 82 A3"},
      {"IContextMenuTarget", IContextMenuTarget::iid, "75 2E DF 3C D3 85 44 41 BF 86 D3 6B D7 C4 89 4D"},
      {"IContextMenu", IContextMenu::iid, "63 C8 93 2E 9C 0C 88 45 97 DB EC F5 AD 17 81 7D"},
      {"IHostApplication", IHostApplication::iid, "CC 95 E5 58 2D DB 69 49 8B 6A AF 8C 36 A6 64 E5"},
      {"IComponentHandler", IComponentHandler::iid, "A3 BE A0 93 D0 0B DB 45 8E 89 0B 0C C1 E4 6A C6"},
      {"IComponentHandler2", IComponentHandler2::iid, "B3 B4 40 F0 60 A3 EC 45 AB CD C0 45 B4 D5 A2 CC"},
      {"IComponentHandler3", IComponentHandler3::iid, "17 16 F1 69 6B D2 0D 40 A4 B6 B9 64 7B 6E BB AB"},
      {"IBStream", IBStream::iid, "A2 6E BF C3 99 30 52 47 9B 6B F9 90 1E E3 3E 9B"},
      {"IParameterChanges", IParameterChanges::iid, "63 96 77 A4 B6 0B 56 4A B4 43 84 A8 46 6F EB 9D"},
      {"IParamValueQueue", IParamValueQueue::iid, "18 3A 26 01 07 ED 6F 4F 98 C9 D3 56 46 86 F9 BA"},
      {"IEventList", IEventList::iid, "14 42 2C 3A 63 34 FE 49 B2 C4 F3 97 B9 69 5A 44"},
      {"IAttributeList", IAttributeList::iid, "EB 0A 5F 1E 7F CC 33 45 A2 54 40 11 38 AD 5E E4"},
      {"IMessage", IMessage::iid, "3B 03 6F 93 C0 C6 DB 47 BB 08 82 F8 13 C1 E6 13"},
  };
  // The name streamed after the check shows which interface failed, since all rows share one
  // assertion.
  for (const IidCase& c : cases) EXPECT_EQ(hexBytes(c.iid), c.bytes) << c.name;
}

TEST(InterfaceIds, WordsAndTextComeBackAsDeclared) {
  // fromWords is constexpr, so static_assert checks at compile time that word numbers 1 to 4
  // return the words in the order given.
  constexpr Fuid id = Fuid::fromWords(0x0CDBB669, 0x85D548A9, 0xBFD83719, 0x09D24BB3);
  static_assert(id.word(1) == 0x0CDBB669 && id.word(2) == 0x85D548A9 && id.word(3) == 0xBFD83719 &&
                id.word(4) == 0x09D24BB3);
  char text[33];
  // The 33-char buffer holds 32 hex digits plus the terminator. The expected text is the four
  // words written in order.
  uidToString(id, text);
  EXPECT_STREQ(text, "0CDBB66985D548A9BFD8371909D24BB3");
  EXPECT_TRUE(sameUid(id, Fuid::fromWords(0x0CDBB669, 0x85D548A9, 0xBFD83719, 0x09D24BB3)));
  EXPECT_FALSE(sameUid(id, FUnknown::iid));
  // A null uid compares unequal instead of matching.
  EXPECT_FALSE(sameUid(id, nullptr));
}

// Under the Itanium ABI that mingw uses, a pointer to a virtual method holds
// 1 + its byte offset in the vtable.
template <class Method>
long slotOf(Method method) {
  // Here a member function pointer is two 64-bit words: the function field and the this
  // adjustment. The static_assert stops the copy if the layout differs.
  struct { long long ptr; long long adj; } raw;
  static_assert(sizeof(method) == sizeof(raw));
  std::memcpy(&raw, &method, sizeof raw);
  // Dividing by 8 assumes 8-byte vtable entries. For example, release at byte offset 16 is stored
  // as 17, and (17 - 1) / 8 gives slot 2.
  return static_cast<long>((raw.ptr - 1) / 8);
}

TEST(InterfaceSlots, SitWhereHostsCallThem) {
  // Slot 2 for release means queryInterface and addRef fill slots 0 and 1, and every other
  // interface builds on that order.
  EXPECT_EQ(slotOf(&FUnknown::release), 2);
  // A derived interface's slots continue after those of its base. Inserting or reordering a
  // declaration moves every later slot, and these checks catch it.
  EXPECT_EQ(slotOf(&IPluginFactory::createInstance), 6);
  EXPECT_EQ(slotOf(&IPluginFactory2::getClassInfo2), 7);
  EXPECT_EQ(slotOf(&IPluginFactory3::setHostContext), 9);
  EXPECT_EQ(slotOf(&IComponent::terminate), 4);
  EXPECT_EQ(slotOf(&IComponent::getControllerClassId), 5);
  EXPECT_EQ(slotOf(&IComponent::setActive), 11);
  EXPECT_EQ(slotOf(&IComponent::getState), 13);
  EXPECT_EQ(slotOf(&IAudioProcessor::setBusArrangements), 3);
  EXPECT_EQ(slotOf(&IAudioProcessor::process), 9);
  EXPECT_EQ(slotOf(&IAudioProcessor::getTailSamples), 10);
  EXPECT_EQ(slotOf(&IProcessContextRequirements::getProcessContextRequirements), 3);
  EXPECT_EQ(slotOf(&IEditController::setComponentState), 5);
  EXPECT_EQ(slotOf(&IEditController::getParamValueByString), 11);
  EXPECT_EQ(slotOf(&IEditController::createView), 17);
  EXPECT_EQ(slotOf(&IEditController2::openAboutBox), 5);
  EXPECT_EQ(slotOf(&IUnitInfo::getProgramName), 7);
  EXPECT_EQ(slotOf(&IUnitInfo::setUnitProgramData), 14);
  EXPECT_EQ(slotOf(&IConnectionPoint::notify), 5);
  EXPECT_EQ(slotOf(&IMidiMapping::getMidiControllerAssignment), 3);
  EXPECT_EQ(slotOf(&ChannelContext::IInfoListener::setChannelContextInfos), 3);
  EXPECT_EQ(slotOf(&IPlugView::onKeyDown), 7);
  EXPECT_EQ(slotOf(&IPlugView::checkSizeConstraint), 14);
  EXPECT_EQ(slotOf(&IPlugViewContentScaleSupport::setContentScaleFactor), 3);
  EXPECT_EQ(slotOf(&IPlugFrame::resizeView), 3);
  EXPECT_EQ(slotOf(&IContextMenu::popup), 7);
  EXPECT_EQ(slotOf(&IContextMenuTarget::executeMenuItem), 3);
  EXPECT_EQ(slotOf(&IHostApplication::createInstance), 4);
  EXPECT_EQ(slotOf(&IComponentHandler::restartComponent), 6);
  EXPECT_EQ(slotOf(&IComponentHandler2::finishGroupEdit), 6);
  EXPECT_EQ(slotOf(&IComponentHandler3::createContextMenu), 3);
  EXPECT_EQ(slotOf(&IBStream::tell), 6);
  EXPECT_EQ(slotOf(&IParameterChanges::addParameterData), 5);
  EXPECT_EQ(slotOf(&IParamValueQueue::addPoint), 6);
  EXPECT_EQ(slotOf(&IEventList::addEvent), 5);
  EXPECT_EQ(slotOf(&IAttributeList::getBinary), 10);
  EXPECT_EQ(slotOf(&IMessage::getAttributes), 5);
}

// The count comes from the set bits of the mask. The last case has sixteen set bits spread over
// separate ranges, so counting only a contiguous run would fail it.
TEST(SpeakerArrangements, CountOneChannelPerSpeakerBit) {
  EXPECT_EQ(channelCountOf(kArrangementEmpty), 0);
  EXPECT_EQ(channelCountOf(kArrangementMono), 1);
  EXPECT_EQ(channelCountOf(kArrangementStereo), 2);
  EXPECT_EQ(channelCountOf(0x3FFC000F00000ull), 16);
}

}  // namespace
}  // namespace vst3
