#pragma once

#include <string>

namespace app {

// What a player sees of the street, for a test that plays by touch in the browser and has
// no eyes: JSON {"left":G,"right":G,"reach":R,"state":"standing"}, where G is the gap in
// world units from the player to that side's front live enemy (null when there is none),
// R how far a strike reaches, and state the player's state word. {} off the street.
std::string streetView();

}  // namespace app
