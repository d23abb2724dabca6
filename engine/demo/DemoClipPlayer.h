#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Loops one clip file (rotation tracks and events only) on the bones under its object:
// enough to animate the demo figure until it is driven by the engine's animator.
class DemoClipPlayer final : public Behaviour<DemoClipPlayer> {
 public:
  std::string clipPath;
  float speed = 1;

 protected:
  void start() override;
  void update() override;

 private:
  struct Track {
    std::string target;
    std::vector<std::pair<float, float>> keys;  // time, degrees
  };
  struct Event {
    float timeSec;
    std::string name;
  };
  struct Clip {
    float lengthSec = 1;
    std::vector<Track> tracks;
    std::vector<Event> events;
  };
  static std::shared_ptr<const Clip> read(const std::string& file);
  void apply(float timeSec);

  std::shared_ptr<const Clip> clip_;
  float timeSec_ = 0;
};

}  // namespace engine
