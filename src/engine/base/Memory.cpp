/*
 * Asks glibc to trim its heaps; with another C library the call does nothing.
 */
#include "engine/base/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
