#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The main menu's controller: first-launch setup, the menu coin balance, the sound and
// music toggles, the panels, buying and choosing the fighter's colour and weapon (handed to
// MenuLoadout), the two links, and the start of level mode or timer mode. Its statics
// outlive the menu.
class MenuStateScript final : public engine::Behaviour<MenuStateScript> {
 public:
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  // Scene configuration.
  engine::Ref<engine::AudioSource> mainMenuSound;
  // Element 0 the on-icon, element 1 the off-icon.
  std::array<SpritePtr, 2> soundSpr{}, musicSpr{}, motionSpr{};
  engine::Ref<engine::UiImage> soundImg, musicImg, motionImg;
  std::vector<GameObjectRef> _selectionPanels;
  std::vector<engine::Color> _colorCode;
  GameObjectRef character;
  // By menu weapon index: menu weapon n is catalogue weapon n + 1.
  std::vector<SpritePtr> _selectionWeapons;
  // The weapon in the fighter's hand; its first child holds menu weapon 4 in place.
  GameObjectRef _charWeapon;
  std::vector<GameObjectRef> chargb;
  GameObjectRef leftbtn, ritebtn;
  engine::Ref<engine::UiText> coinText;
  std::vector<int> weaponsPrice;
  std::vector<int> colorPrice;
  // Its second child shows the price of what it offers.
  GameObjectRef _buyItemsbtn;
  GameObjectRef loadingPanel, levelSelectionPanel, topUIbar;

  // The menu's game-wide fields, each at its process-start value; resetGameStatics() puts
  // a fresh one in place.
  struct Statics {
    // Level chosen on the menu, 0 for the first level; the wave director reads it.
    int _levelSelectednum = 0;
    // The fighter colour in force, and the one last picked on the colour page.
    engine::Color _scolorCode = engine::Color::white();
    engine::Color _sourcecolormenu = engine::Color::white();
    // Read by the play-scene shop; the menu writes nothing into it.
    int _weaponIntegers = 0;
    engine::Ref<MenuStateScript> instance;
    // What the buy button offers: a colour (ischeckitem) or a menu weapon.
    int weaponscoins = 0;
    int colorscoins = 0;
    bool ischeckitem = false;
  };
  static Statics statics;

  // Menu weapon n is catalogue weapon n + 1. Ownership is stored under the catalogue id,
  // the key the street's shop and the catalogue read, so a weapon bought here is the one
  // the fighter holds in the street.
  static int catalogueWeapon(int menuWeapon) { return menuWeapon + 1; }

  void playGameLevelMode();
  void playeGameTimeMode();
  void soundonoff();
  // Reduced motion on or off: no camera shake and no kill bursts in play.
  void motiononoff();
  void musiconoff();
  void selectionPanel(int num);
  void clrchange(int num);
  void weaponsChange(int num);
  void NULLWEAPON();
  void buyBtnforclr();
  void moreGame();
  void pp();
  // The menu fighter in the colour and with the weapon in use, not a preview.
  void showOwnedChoice();

 protected:
  void awake() override;

 private:
  void startPlay();
  void setIcon(const engine::Ref<engine::UiImage>& image, const SpritePtr& sprite);
};

inline MenuStateScript::Statics MenuStateScript::statics;

}  // namespace game
