#pragma once
// The system's one lock primitive: an operating-system critical section
// (re-entrant for its own thread). Any thread; ScopedLock holds it for one block.

#include <windows.h>

namespace ikit {

class Mutex {
public:
  Mutex() { InitializeCriticalSection(&mSection); }
  ~Mutex() { DeleteCriticalSection(&mSection); }
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void Enter() { EnterCriticalSection(&mSection); }
  void Leave() { LeaveCriticalSection(&mSection); }

private:
  CRITICAL_SECTION mSection;
};

class ScopedLock {
public:
  explicit ScopedLock(Mutex* mutex) : mMutex(mutex)
  {
    if (mMutex) mMutex->Enter();
  }
  explicit ScopedLock(Mutex& mutex) : ScopedLock(&mutex) {}
  ~ScopedLock()
  {
    if (mMutex) mMutex->Leave();
  }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

private:
  Mutex* mMutex;
};

}  // namespace ikit
