/*
 * Keeps outgoing messages sorted by offset in one array window that starts at front_ and holds
 * count_ entries. Taking from the front only moves front_, and Compact slides the window back to
 * index 0 when a reallocation, the tail room or Advance needs it.
 */
#include "ikit_vst3_midi_out_queue.h"

#include <algorithm>
#include <new>

namespace ikit {

bool MidiOutQueue::Reserve(int messages)
{
    Compact();
    const int wanted = std::max(messages, count_);
    // Rounds up to a whole number of steps, with at least one step: 600 gives 1024, and 0 with an
    // empty queue gives 512.
    const int rounded = std::max(kStep, (wanted + kStep - 1) / kStep * kStep);
    if (rounded == capacity_)
        return true;
    std::unique_ptr<MidiMessage[]> grown(new (std::nothrow) MidiMessage[rounded]);
    if (!grown)
        return false;
    std::copy(data_.get(), data_.get() + count_, grown.get());
    data_ = std::move(grown);
    capacity_ = rounded;
    return true;
}

bool MidiOutQueue::Insert(const MidiMessage& message)
{
    // move_backward below writes one slot past the end, so free slots at the front are reclaimed
    // once the tail reaches capacity.
    if (front_ + count_ == capacity_)
        Compact();
    if (count_ == capacity_)
        return false;
    MidiMessage* begin = data_.get() + front_;
    MidiMessage* end = begin + count_;
    // upper_bound puts a new message after any with an equal offset, so messages with equal
    // offsets leave in the order they came.
    MidiMessage* at = std::upper_bound(begin, end, message, [](const MidiMessage& a, const MidiMessage& b) {
        return a.offset < b.offset;
    });
    std::move_backward(at, end, end + 1);
    *at = message;
    ++count_;
    return true;
}

bool MidiOutQueue::TakeFrontBefore(int frames, MidiMessage& out)
{
    if (count_ == 0 || data_[front_].offset >= frames)
        return false;
    out = data_[front_];
    ++front_;
    --count_;
    return true;
}

void MidiOutQueue::Advance(int frames)
{
    Compact();
    // An offset of 700 with 512 frames becomes 188, counted from the next block's start.
    for (int i = 0; i < count_; ++i)
        data_[i].offset -= frames;
}

void MidiOutQueue::Compact()
{
    if (front_ == 0)
        return;
    std::move(data_.get() + front_, data_.get() + front_ + count_, data_.get());
    front_ = 0;
}

}  // namespace ikit
