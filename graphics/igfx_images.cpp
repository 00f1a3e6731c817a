// Bitmaps and SVG images placed into rects or rotated about a centre.
#include "graphics/igfx.h"

#include <algorithm>

#include <nanosvg.h>

#include "graphics/resource_handles.h"
#include "graphics/svg_paint.h"

namespace ikit::igfx {

void IGfx::DrawSvg(const SvgHandle& svg, const IRect& bounds, const BlendSpec* blend, const IColour* strokeColour,
                   const IColour* fillColour)
{
    // The image's width and height are divisors on the next line, so images without area return
    // here first.
    if (!SvgImageHasArea(svg.image))
        return;
    // Using the smaller ratio keeps the aspect ratio and fits the image inside the bounds. For
    // example, a 100x50 image in 200x200 bounds gives s = min(2, 4) = 2, so it draws at 200x100,
    // anchored at the top-left.
    const float s = std::min(bounds.Width() / svg.image->width, bounds.Height() / svg.image->height);
    SaveTransform();
    // The translate comes before the scale, so the image origin lands on the bounds' top-left
    // corner in unscaled units.
    PathTransformTranslate(bounds.left, bounds.top);
    PathTransformScale(s, s);
    DrawSvgShapes(svg, blend, strokeColour, fillColour);
    RestoreTransform();
}

void IGfx::DrawRotatedSvg(const SvgHandle& svg, float cx, float cy, float width, float height, float angle,
                          const BlendSpec* blend)
{
    if (!SvgImageHasArea(svg.image))
        return;
    SaveTransform();
    PathTransformTranslate(cx, cy);
    PathTransformRotate(angle);
    // This rect is centred on the origin, which the translate and rotate have placed at (cx, cy).
    // No stroke or fill colour overrides are passed.
    DrawSvg(svg, IRect(-width / 2.0f, -height / 2.0f, width / 2.0f, height / 2.0f), blend, nullptr, nullptr);
    RestoreTransform();
}

void IGfx::DrawFittedBitmap(const BitmapHandle& bitmap, const IRect& bounds, const BlendSpec* blend)
{
    if (bitmap.IsEmpty() || bitmap.width <= 0 || bitmap.height <= 0)
        return;
    const float w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
    SaveTransform();
    PathTransformTranslate(bounds.left, bounds.top);
    // Each axis is scaled on its own, so the bitmap is stretched to fill the bounds. For example,
    // 100x50 into 200x200 scales by 2 and 4.
    PathTransformScale(bounds.Width() / w, bounds.Height() / h);
    DrawBitmapRegion(bitmap, IRect(0.0f, 0.0f, w, h), 0, 0, blend);
    RestoreTransform();
}

void IGfx::DrawRotatedBitmap(const BitmapHandle& bitmap, float cx, float cy, float angle, const BlendSpec* blend)
{
    if (bitmap.IsEmpty() || !(bitmap.bitmap->DrawScale() > 0.0f))
        return;
    // The pixel size divided by DrawScale gives drawing units; for example, 200 px at a scale of 2
    // is 100 units. The guard above keeps this division off zero and NaN.
    const float w = static_cast<float>(bitmap.width) / bitmap.bitmap->DrawScale();
    const float h = static_cast<float>(bitmap.height) / bitmap.bitmap->DrawScale();
    SaveTransform();
    PathTransformTranslate(cx, cy);
    PathTransformRotate(angle);
    DrawBitmapRegion(bitmap, IRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f), 0, 0, blend);
    RestoreTransform();
}

}  // namespace ikit::igfx
