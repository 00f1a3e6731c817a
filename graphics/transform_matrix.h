// 2x3 affine transform: (x, y) -> (xx*x + xy*y + tx, yx*x + yy*y + ty).
// Plain value type, any thread. Angles are degrees, clockwise on a y-down screen.
#pragma once

#include <cmath>

namespace ikit::igfx {

struct TransformMatrix {
    double xx = 1.0, yx = 0.0, xy = 0.0, yy = 1.0, tx = 0.0, ty = 0.0;

    constexpr TransformMatrix() = default;
    constexpr TransformMatrix(double xx_, double yx_, double xy_, double yy_, double tx_, double ty_)
        : xx(xx_), yx(yx_), xy(xy_), yy(yy_), tx(tx_), ty(ty_) {}

    // this := this after m: m's mapping is applied to a point first.
    TransformMatrix& Transform(const TransformMatrix& m)
    {
        const TransformMatrix p = *this;
        xx = p.xx * m.xx + p.xy * m.yx;
        yx = p.yx * m.xx + p.yy * m.yx;
        xy = p.xx * m.xy + p.xy * m.yy;
        yy = p.yx * m.xy + p.yy * m.yy;
        tx = p.xx * m.tx + p.xy * m.ty + p.tx;
        ty = p.yx * m.tx + p.yy * m.ty + p.ty;
        return *this;
    }

    TransformMatrix& Translate(double x, double y) { return Transform({1.0, 0.0, 0.0, 1.0, x, y}); }
    TransformMatrix& Scale(double sx, double sy) { return Transform({sx, 0.0, 0.0, sy, 0.0, 0.0}); }

    // The angle goes through single precision, as every caller hands floats.
    TransformMatrix& Rotate(float degrees)
    {
        const double a = static_cast<double>(degrees / 180.0f * 3.1415927f);
        const double c = std::cos(a), s = std::sin(a);
        return Transform({c, s, -s, c, 0.0, 0.0});
    }

    void TransformPoint(double& x, double& y) const
    {
        const double px = x;
        x = xx * px + xy * y + tx;
        y = yx * px + yy * y + ty;
    }

    bool operator==(const TransformMatrix&) const = default;
};

}  // namespace ikit::igfx
