// Path building and the transform stack of the graphics object.
#include "graphics/igfx.h"

namespace ikit::igfx {

void IGfx::PathRect(const IRect& r)
{
    MoveTo(r.left, r.top);
    LineTo(r.right, r.top);
    LineTo(r.right, r.bottom);
    LineTo(r.left, r.bottom);
    PathClose();
}

void IGfx::PathCircle(float cx, float cy, float r)
{
    MoveTo(cx, cy - r);
    PathArc(cx, cy, r, 0.0f, 360.0f, 0);
    PathClose();
}

void IGfx::PathConvexPolygon(const float* x, const float* y, int count)
{
    if (count < 1 || !x || !y)
        return;
    MoveTo(x[0], y[0]);
    for (int i = 1; i < count; ++i)
        LineTo(x[i], y[i]);
    PathClose();
}

void IGfx::PathEllipse(float x, float y, float r1, float r2, float angle)
{
    if (!(r1 > 0.0f && r2 > 0.0f))
        return;
    // A unit circle drawn through a temporary transform; the stroke or fill that
    // follows runs under the restored one.
    SaveTransform();
    PathTransformTranslate(x, y);
    PathTransformRotate(angle);
    PathTransformScale(r1, r2);
    PathCircle(0.0f, 0.0f, 1.0f);
    RestoreTransform();
}

void IGfx::PathRoundRect(const IRect& r, float topLeft, float topRight, float bottomRight, float bottomLeft)
{
    // A negative radius would put the arc's centre outside the rect and mirror
    // the corner out of it: it draws as a sharp corner, like 0.
    const auto corner = [](float radius) { return radius > 0.0f ? radius : 0.0f; };
    const float tl = corner(topLeft), tr = corner(topRight), br = corner(bottomRight), bl = corner(bottomLeft);
    if (tl == 0.0f && tr == 0.0f && br == 0.0f && bl == 0.0f) {
        PathRect(r);
        return;
    }
    MoveTo(r.left, r.top + tl);
    PathArc(r.left + tl, r.top + tl, tl, 270.0f, 360.0f, 0);
    PathArc(r.right - tr, r.top + tr, tr, 0.0f, 90.0f, 0);
    PathArc(r.right - br, r.bottom - br, br, 90.0f, 180.0f, 0);
    PathArc(r.left + bl, r.bottom - bl, bl, 180.0f, 270.0f, 0);
    PathClose();
}

void IGfx::SaveTransform()
{
    transformStack_.push_back(transform_);
}

void IGfx::RestoreTransform()
{
    if (transformStack_.empty())
        return;
    transform_ = transformStack_.back();
    transformStack_.pop_back();
    SetTransformMatrix(transform_);
}

void IGfx::PathTransformTranslate(float x, float y)
{
    transform_.Translate(x, y);
    SetTransformMatrix(transform_);
}

void IGfx::PathTransformScale(float sx, float sy)
{
    transform_.Scale(sx, sy);
    SetTransformMatrix(transform_);
}

void IGfx::PathTransformRotate(float degrees)
{
    transform_.Rotate(degrees);
    SetTransformMatrix(transform_);
}

void IGfx::PathTransformReset(bool clearStack)
{
    if (clearStack)
        transformStack_.clear();
    transform_ = TransformMatrix();
    SetTransformMatrix(transform_);
}

}  // namespace ikit::igfx
