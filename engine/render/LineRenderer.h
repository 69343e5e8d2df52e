#pragma once
// A strip through a list of points, drawn with material slot 0. The object's layer decides which cameras see it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    enum class Alignment { View, TransformZ };  // faces the camera, or lies in the plane normal to local +Z

    bool useWorldSpace = true;
    float startWidth = 1;  // metres
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int numCornerVertices = 0;
    int numCapVertices = 0;
    Alignment alignment = Alignment::View;

    int positionCount() const { return int(positions_.size()); }
    // Grows with points at the origin, or drops the last points.
    void setPositionCount(int n) { positions_.resize(size_t(std::max(0, n))); }
    Vec3 getPosition(int i) const { return i >= 0 && i < positionCount() ? positions_[size_t(i)] : Vec3{}; }
    // Out-of-range indices are ignored.
    void setPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions_[size_t(i)] = p;
    }
    void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }
    float widthAt(float t) const { return math::lerp(startWidth, endWidth, t); }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
