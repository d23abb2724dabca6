#pragma once

namespace engine {

// The largest side, in pixels, of any screen, surface or texture the engine's renderers
// make: what SDL's software renderer draws into safely and the texture size phones' GPUs
// commonly allow. A window's renderer may allow less (its own maximum then holds).
inline constexpr int kMaxSurfaceSidePx = 4096;

}  // namespace engine
