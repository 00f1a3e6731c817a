// Makes the editor's GL context current for one block and gives the caller's
// back, also when making it current failed: then Current() is false and no GL
// call may run. UI thread.
#pragma once

#include "graphics/igfx.h"

namespace ikit::igfx {

class ScopedGLContext {
public:
    explicit ScopedGLContext(IGfx& graphics) : graphics_(graphics), current_(graphics.MakeGLContextCurrent()) {}
    ~ScopedGLContext() { graphics_.RestoreGLContext(); }
    ScopedGLContext(const ScopedGLContext&) = delete;
    ScopedGLContext& operator=(const ScopedGLContext&) = delete;

    bool Current() const { return current_; }

private:
    IGfx& graphics_;
    const bool current_;
};

}  // namespace ikit::igfx
