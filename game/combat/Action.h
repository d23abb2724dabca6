#pragma once

namespace game {

// A queued strike request.
struct Action {
  int horizontalSide = 0;
  int verticalSide = 0;
  Action(int horizontal, int vertical) : horizontalSide(horizontal), verticalSide(vertical) {}
};

}  // namespace game
