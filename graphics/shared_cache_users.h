// How many graphics objects of the process use each shared resource cache.
// The bitmap cache's lock is always taken before the SVG cache's. Any thread,
// under the lock of the counter it touches.
#pragma once

#include "framework/mutex.h"

namespace ikit::igfx {

struct SharedCacheUsers {
    Mutex lock;
    int count = 0;
};

SharedCacheUsers& BitmapCacheUsers();
SharedCacheUsers& SvgCacheUsers();

}  // namespace ikit::igfx
