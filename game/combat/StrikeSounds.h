#pragma once

namespace game {

class CharacterController;

// The sounds of a blow that lands, from the struck fighter's two sources: the punch on
// the first, the impact (the held weapon's own, if it has one) on the second. Each draws
// from the world's random generator only when its source is there.
class StrikeSounds final {
 public:
  explicit StrikeSounds(CharacterController& fighter) : fighter_(fighter) {}

  // One of the punch sounds.
  void punch();
  // One of the bare-handed impact sounds.
  void impact();
  // The impact of the weapon the player holds: blunt, edged, or bare-handed.
  void weaponImpact();

 private:
  CharacterController& fighter_;
};

}  // namespace game
