#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

// A catalogue weapon; copied by value on every read. `animations` is shared: the blade
// weapons all hold one list, and the attack picker reorders it in place.
struct weaponInfo {
  int id = 0;
  std::string name;
  std::vector<std::shared_ptr<engine::AudioClip>> hitSound;
  std::shared_ptr<std::vector<std::string>> animations;
  std::string idleAnimation;
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<engine::Sprite> thumbnail;
  int price = 0;
  int soundCode = 0;
  float range = 0;

  weaponInfo() = default;
  weaponInfo(int id_, std::string name_, std::string idleAnimation_,
             std::shared_ptr<engine::Sprite> sprite_, std::shared_ptr<engine::Sprite> thumbnail_,
             int price_, int soundCode_, float range_)
      : id(id_),
        name(std::move(name_)),
        animations(std::make_shared<std::vector<std::string>>()),
        idleAnimation(std::move(idleAnimation_)),
        sprite(std::move(sprite_)),
        thumbnail(std::move(thumbnail_)),
        price(price_),
        soundCode(soundCode_),
        range(range_) {}
};

// An outfit or hat of the cosmetics catalogue.
struct itemInfo {
  int id = 0;
  std::string name;
  std::string thumbnail;
  int price = 0;
};

}  // namespace game
