#pragma once

#include "engine/render/QuadClip.h"

#include <span>
#include <vector>

namespace engine {

// The triangles of a convex polygon (a fan from its first corner), three corners each,
// every one halved across its longest edge until twice its area is at most
// `maxDoubledAreaPx2`; the uvs of new corners are interpolated, so the pieces draw exactly
// what the polygon drew. SDL's software renderer maps a texture onto a triangle with
// 32-bit sums of its doubled area times texel positions; past about 2^30 they overflow
// and it reads outside the texture (see kSoftwareTriangleBudget).
void splitTriangles(std::span<const TexturedPoint> polygon, float maxDoubledAreaPx2,
                    std::vector<TexturedPoint>& out);

// Twice a triangle's area in square pixels times its texture's larger side, which SDL's
// software renderer keeps within 32 bits; a quarter of where it was seen to overflow.
inline constexpr float kSoftwareTriangleBudget = static_cast<float>(1 << 28);

}  // namespace engine
