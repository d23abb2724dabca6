#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

double HeadlessBackend::frameDeltaSec(World& world) { return world.time().targetFrameSec(); }

}  // namespace engine
