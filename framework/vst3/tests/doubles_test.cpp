// The host-side doubles behave like the hosts they stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/strings.h"
#include "testing/attribute_list.h"
#include "testing/component_handler.h"
#include "testing/event_list.h"
#include "testing/host_application.h"
#include "testing/memory_stream.h"
#include "testing/parameter_changes.h"

namespace vst3::testing {
namespace {

// Reads until the stream reports failure or delivers nothing, and keeps every piece, including
// bytes delivered together with a failing result. piece must not exceed the 64-byte buffer.
std::vector<uint8> readAll(IBStream& stream, int32 piece, tresult* lastResult = nullptr) {
  std::vector<uint8> out;
  uint8 buffer[64];
  for (;;) {
    int32 got = 0;
    const tresult result = stream.read(buffer, piece, &got);
    out.insert(out.end(), buffer, buffer + got);
    // Overwritten on every round, so after the return it holds the result of the final read.
    if (lastResult != nullptr) *lastResult = result;
    if (result != kResultOk || got == 0) return out;
  }
}

TEST(MemoryStream, WritesSeeksAndReadsBack) {
  auto stream = Ref<MemoryStream>::adopt(new MemoryStream());
  uint8 bytes[] = {1, 2, 3, 4, 5};
  int32 written = 0;
  ASSERT_EQ(stream->write(bytes, 5, &written), kResultOk);
  EXPECT_EQ(written, 5);
  int64 position = -1;
  // Seeking -2 from the end of five bytes lands at 3, so reading back yields the last two bytes, 4
  // and 5.
  EXPECT_EQ(stream->seek(-2, kIBSeekEnd, &position), kResultOk);
  EXPECT_EQ(position, 3);
  // Asking for 10 bytes returns only the two that are left, and readAll then stops on the empty
  // read.
  EXPECT_EQ(readAll(*stream, 10), (std::vector<uint8>{4, 5}));
  EXPECT_EQ(stream->seek(1, kIBSeekSet), kResultOk);
  // Starting from 1, a relative step of 1 reaches 2.
  EXPECT_EQ(stream->seek(1, kIBSeekCur), kResultOk);
  stream->tell(&position);
  EXPECT_EQ(position, 2);
  // From position 2, a step of -3 would land before the start, so it is refused with kResultFalse.
  EXPECT_EQ(stream->seek(-3, kIBSeekCur), kResultFalse);
  // 9 is not a seek mode, so the argument itself is rejected, unlike the out-of-range seek above.
  EXPECT_EQ(stream->seek(0, 9), kInvalidArgument);
  EXPECT_EQ(stream->read(bytes, -1), kInvalidArgument);
}

TEST(MemoryStream, AwkwardHostsCanBeActedOut) {
  // This stream returns at most one byte per read, whatever the request.
  auto oneByte = Ref<OneBytePerReadStream>::adopt(new OneBytePerReadStream({9, 8, 7}));
  uint8 buffer[8];
  int32 got = 0;
  oneByte->read(buffer, 8, &got);
  EXPECT_EQ(got, 1);
  // The first read already took the 9, so readAll has to loop to gather the 8 and the 7.
  EXPECT_EQ(readAll(*oneByte, 8), (std::vector<uint8>{8, 7}));

  auto failing = Ref<MemoryStream>::adopt(new MemoryStream({1, 2, 3, 4, 5, 6}));
  // Reads fail from offset 4 on. With pieces of 3, bytes 1 to 4 still arrive and the last result
  // is kResultFalse, so a caller must keep the partial data.
  failing->failReadsFrom(4);
  tresult last = kResultOk;
  EXPECT_EQ(readAll(*failing, 3, &last), (std::vector<uint8>{1, 2, 3, 4}));
  EXPECT_EQ(last, kResultFalse);

  auto full = Ref<MemoryStream>::adopt(new MemoryStream());
  // With room for three bytes, a five-byte write is partly accepted: it succeeds with 3 written,
  // and the next write fails with 0 written.
  full->limitCapacityTo(3);
  uint8 bytes[] = {1, 2, 3, 4, 5};
  int32 written = 0;
  EXPECT_EQ(full->write(bytes, 5, &written), kResultOk);
  EXPECT_EQ(written, 3);
  EXPECT_EQ(full->write(bytes, 1, &written), kResultFalse);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(full->bytes().size(), 3u);
}

TEST(ParameterChanges, QueuesPointsByIdAndOffset) {
  auto changes = Ref<ParameterChanges>::adopt(new ParameterChanges());
  // Points for id 5 arrive out of order. After offset 100 and then 10, the queue holds 10 and 100.
  // The third add replaces the value at 100, leaving two points with 0.7 at index 1.
  changes->add(5, 100, 0.5);
  changes->add(5, 10, 0.1);
  changes->add(5, 100, 0.7);  // same offset replaces
  changes->add(0x10000, 0, 1.0);
  // Queues keep their creation order: id 5 is index 0, id 0x10000 is index 1 and the empty queue
  // of id 3 is index 2.
  changes->addEmptyQueue(3);
  ASSERT_EQ(changes->getParameterCount(), 3);
  IParamValueQueue* queue = changes->getParameterData(0);
  EXPECT_EQ(queue->getParameterId(), 5u);
  ASSERT_EQ(queue->getPointCount(), 2);
  int32 offset = 0;
  ParamValue value = 0;
  ASSERT_EQ(queue->getPoint(1, offset, value), kResultOk);
  EXPECT_EQ(offset, 100);
  EXPECT_EQ(value, 0.7);
  EXPECT_EQ(queue->getPoint(2, offset, value), kResultFalse);
  IParamValueQueue* empty = changes->getParameterData(2);
  // On the empty queue the index is -1, which must be refused.
  EXPECT_EQ(empty->getPoint(empty->getPointCount() - 1, offset, value), kResultFalse);
  EXPECT_EQ(changes->getParameterData(3), nullptr);
  int32 index = -1;
  // Asking for an id that already has a queue returns that queue and its index instead of making a
  // second one.
  EXPECT_EQ(changes->addParameterData(5, index), queue);
  EXPECT_EQ(index, 0);
}

TEST(EventList, KeepsEventsUpToItsCapacity) {
  // With a capacity of two, the third add is refused with kResultFalse, while an out-of-range read
  // gives kInvalidArgument.
  auto events = Ref<EventList>::adopt(new EventList(2));
  Event e{};
  e.type = Event::kNoteOnEvent;
  e.noteOn.pitch = 60;
  EXPECT_EQ(events->addEvent(e), kResultOk);
  e.noteOn.pitch = 62;
  EXPECT_EQ(events->addEvent(e), kResultOk);
  EXPECT_EQ(events->addEvent(e), kResultFalse);
  Event out{};
  ASSERT_EQ(events->getEvent(1, out), kResultOk);
  EXPECT_EQ(out.noteOn.pitch, 62);
  EXPECT_EQ(events->getEvent(2, out), kInvalidArgument);
}

// A context menu target that remembers the tag it was last asked to execute; it holds -1 until
// then.
class Target : public ComObject<IContextMenuTarget> {
 public:
  tresult VST3_CALL executeMenuItem(int32 tag) override {
    chosen = tag;
    return kResultOk;
  }
  int32 chosen = -1;
};

TEST(ComponentHandler, OffersTheInterfacesItWasGiven) {
  auto modern = Ref<ComponentHandler>::adopt(new ComponentHandler());
  // With the flags true, false this double answers IComponentHandler2 but not IComponentHandler3.
  auto older = Ref<ComponentHandler>::adopt(new ComponentHandler(true, false));
  EXPECT_TRUE(queryRef<IComponentHandler3>(modern.get()));
  EXPECT_TRUE(queryRef<IComponentHandler2>(older.get()));
  EXPECT_FALSE(queryRef<IComponentHandler3>(older.get()));
  EXPECT_TRUE(queryRef<FUnknown>(older.get()));
  // The queries above leave no reference behind, so the count is back to the test's own one.
  EXPECT_EQ(older->referenceCount(), 1u);
}

TEST(ComponentHandler, ContextMenuCallsItsTargetsBack) {
  auto handler = Ref<ComponentHandler>::adopt(new ComponentHandler());
  const ParamID id = 4;
  // The menu is created for no view and for parameter 4, and the handler records that a parameter
  // was given and which one.
  auto menu = Ref<IContextMenu>::adopt(handler->createContextMenu(nullptr, &id));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(handler->lastMenuHadParam());
  EXPECT_EQ(handler->lastMenuParam(), 4u);
  auto target = Ref<Target>::adopt(new Target());
  IContextMenuItem item{};
  toString128("Reset", item.name);
  item.tag = 7;
  menu->addItem(item, target.get());
  // The menu holds its own reference on a target while the target's item is in it; removeItem
  // below gives it back.
  EXPECT_EQ(target->referenceCount(), 2u);
  menu->popup(10, 20);
  EXPECT_EQ(handler->lastMenu()->popupCount(), 1);
  // Choosing tag 7 calls back into the target registered for it, while tag 8 was never added.
  EXPECT_EQ(handler->lastMenu()->choose(7), kResultOk);
  EXPECT_EQ(target->chosen, 7);
  EXPECT_EQ(handler->lastMenu()->choose(8), kResultFalse);
  EXPECT_EQ(menu->removeItem(item, target.get()), kResultOk);
  EXPECT_EQ(menu->getItemCount(), 0);
  EXPECT_EQ(target->referenceCount(), 1u);
}

TEST(AttributeList, StringsAreBoundedByTheCallersRoom) {
  auto list = Ref<AttributeList>::adopt(new AttributeList());
  list->setText("channel name", "Guitar");
  list->setInt("channel color", 0xFF102030);
  TChar text[4];
  // The size is in bytes: 8 bytes hold four TChar, one of which is the terminator, so "Guitar" is
  // cut to "Gui".
  ASSERT_EQ(list->getString("channel name", text, sizeof text), kResultOk);
  EXPECT_EQ(std::u16string(text), u"Gui");
  list->omitTerminators(true);
  // The last slot is set to a marker first, so the check shows that the call overwrote it with
  // 't'.
  text[3] = u'#';
  ASSERT_EQ(list->getString("channel name", text, sizeof text), kResultOk);
  EXPECT_EQ(std::u16string(text, 4), u"Guit");  // full, no terminator
  int64 colour = 0;
  EXPECT_EQ(list->getInt("channel color", colour), kResultOk);
  EXPECT_EQ(colour, 0xFF102030);
  // An integer attribute cannot be read back as a string.
  EXPECT_EQ(list->getString("channel color", text, sizeof text), kResultFalse);  // wrong kind
  double missing = 0;
  EXPECT_EQ(list->getFloat("channel index", missing), kResultFalse);
  const uint8 blob[] = {1, 2};
  list->setBinary("blob", blob, 2);
  const void* data = nullptr;
  uint32 size = 0;
  ASSERT_EQ(list->getBinary("blob", data, size), kResultOk);
  EXPECT_EQ(size, 2u);
}

TEST(HostApplication, NamesItselfAndMakesMessages) {
  auto host = Ref<HostApplication>::adopt(new HostApplication("REAPER"));
  String128 name;
  ASSERT_EQ(host->getName(name), kResultOk);
  EXPECT_EQ(std::u16string(name), u"REAPER");
  TUID cid, iid;
  // The message iid serves as both the class id and the interface id.
  std::memcpy(cid, IMessage::iid.bytes, 16);
  std::memcpy(iid, IMessage::iid.bytes, 16);
  void* obj = nullptr;
  ASSERT_EQ(host->createInstance(cid, iid, &obj), kResultOk);
  auto message = Ref<IMessage>::adopt(static_cast<IMessage*>(obj));
  message->setMessageID("hello");
  EXPECT_STREQ(message->getMessageID(), "hello");
  EXPECT_NE(message->getAttributes(), nullptr);
  std::memcpy(cid, IBStream::iid.bytes, 16);
  // obj still holds the message pointer from the first call, so checking for nullptr shows that a
  // refused request clears it.
  EXPECT_EQ(host->createInstance(cid, iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

}  // namespace
}  // namespace vst3::testing
