#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace game {

// Keeps the interface text of its object up to date with `source` (a balance, a count
// of open levels), read every frame while shown.
class LiveText final : public engine::Behaviour<LiveText> {
 public:
  std::function<std::string()> source;

 protected:
  void update() override;
};

}  // namespace game
