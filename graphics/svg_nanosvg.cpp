// The one home of the SVG parser's code; everyone else includes <nanosvg.h> for
// its declarations only. The parser's own code needs the C library's I/O.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
