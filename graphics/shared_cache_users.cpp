/*
 * Function-local statics give each counter one instance, built on first call.
 */
#include "graphics/shared_cache_users.h"

namespace ikit::igfx {

SharedCacheUsers& BitmapCacheUsers()
{
    static SharedCacheUsers users;
    return users;
}

SharedCacheUsers& SvgCacheUsers()
{
    static SharedCacheUsers users;
    return users;
}

}  // namespace ikit::igfx
