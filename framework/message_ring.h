// Single-producer/single-consumer ring of fixed-size records, lock-free.
// Push runs on the producer thread only, Pop on the consumer thread only; Count
// may be read from either. One slot always stays free, so a ring of n slots holds
// n - 1 records; a push into a full ring drops the new record.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace ikit {

template <typename T>
class MessageRing {
public:
    explicit MessageRing(int slots)
        : capacity_(slots > 1 ? static_cast<size_t>(slots) : 2),
          storage_(std::make_unique<T[]>(capacity_)) {}

    MessageRing(const MessageRing&) = delete;
    MessageRing& operator=(const MessageRing&) = delete;

    // Producer: false when the ring is full and the record was dropped.
    bool Push(const T& record)
    {
        const size_t write = write_.load(std::memory_order_relaxed);
        const size_t next = (write + 1) % capacity_;
        if (next == read_.load(std::memory_order_acquire))
            return false;
        storage_[write] = record;
        write_.store(next, std::memory_order_release);  // publishes the record
        return true;
    }

    // Consumer: false when the ring is empty.
    bool Pop(T& out)
    {
        const size_t read = read_.load(std::memory_order_relaxed);
        if (read == write_.load(std::memory_order_acquire))
            return false;
        out = storage_[read];
        read_.store((read + 1) % capacity_, std::memory_order_release);  // frees the slot
        return true;
    }

    int Count() const
    {
        const size_t write = write_.load(std::memory_order_acquire);
        const size_t read = read_.load(std::memory_order_acquire);
        return static_cast<int>((write + capacity_ - read) % capacity_);
    }

    int Slots() const { return static_cast<int>(capacity_); }

private:
    const size_t capacity_;
    std::unique_ptr<T[]> storage_;
    std::atomic<size_t> write_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace ikit
