#include "game/flow/MenuStateScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/flow/LevelLockSystem.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuHooks.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ToastMessage.h"

#include <string>

namespace game {
namespace {

constexpr int kPlaySceneIndex = 2;
// The menu weapon whose sprite is held by the weapon's first child.
constexpr int kChildHeldWeapon = 4;

// A first-launch value goes only where the store holds nothing: a key that is there, even
// one whose value cannot be read, is a player's and stays as it is.
void setIfAbsent(engine::World& world, const std::string& key, int value) {
  if (!world.store().hasKey(key)) world.store().setInt(key, value);
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

template <class T>
const T* at(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

engine::SpriteRenderer* rendererOf(engine::GameObject* object) {
  return object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
}

engine::SpriteRenderer* childRendererOf(engine::GameObject* object) {
  if (!object) return nullptr;
  const std::vector<engine::GameObject*> children = object->children();
  return children.empty() ? nullptr : rendererOf(children.front());
}

}  // namespace

void MenuStateScript::awake() {
  engine::World& w = world();
  w.time().setTargetFrameRate(30);
  statics.instance = *this;
  // A first launch is a store without the flag at all: an unreadable flag (a text, a
  // fraction) in a file full of progress must not reset it.
  if (!w.store().hasKey(prefs::isFirst.name)) {
    if (const engine::Color* c = at(_colorCode, 0)) statics._scolorCode = *c;
    setIfAbsent(w, prefs::unlockLevel(0), 1);
    setIfAbsent(w, std::string(prefs::isFirst.name), 1);
    setIfAbsent(w, std::string(prefs::coins.name), 100);
    for (int n = 0; n < 4; ++n) setIfAbsent(w, prefs::color(n), 1);
  }
  if (coinText) coinText->text = std::to_string(prefs::read(w, prefs::coins));
  if (prefs::read(w, prefs::sound) == 1) {
    Globals::statics.soundMuted = true;
    setIcon(soundImg, soundSpr[1]);
  }
  if (prefs::read(w, prefs::music) == 1) {
    Globals::statics.musicMuted = true;
    if (mainMenuSound) mainMenuSound->setEnabled(false);
    setIcon(musicImg, musicSpr[1]);
  }
  if (prefs::read(w, prefs::reducedMotion) == 1) setIcon(motionImg, motionSpr[1]);
  restoreLoadout();
  // The first-time milestone is kept even with no analytics to report it to.
  if (prefs::read(w, prefs::menuScreen) == 0) {
    prefs::write(w, prefs::menuScreen, 1);
    if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
      reporter->ReportEvent("FirstTimeEvent", "MenuScreen");
  }
}

void MenuStateScript::playGameLevelMode() {
  world().scenes().load(kPlaySceneIndex);
  MenuAndGameStateManager::statics.ischeckLevelMode = true;
  // The level button just pressed is the selection; it knows its level.
  engine::GameObject* pressed = world().system<engine::UiSystem>().currentSelected().get();
  if (const auto* lock = pressed ? pressed->getComponent<LevelLockSystem>() : nullptr) {
    statics._levelSelectednum = lock->key;
    MenuAndGameStateManager::statics.nextLevelCounter = lock->key;
  }
  MenuAndGameStateManager::statics.ischeckTimerMode = false;
  startPlay();
}

void MenuStateScript::playeGameTimeMode() {
  world().scenes().load(kPlaySceneIndex);
  MenuAndGameStateManager::statics.ischeckTimerMode = true;
  MenuAndGameStateManager::statics.ischeckLevelMode = false;
  startPlay();
}

void MenuStateScript::startPlay() {
  setActive(loadingPanel, true);
  setActive(levelSelectionPanel, false);
  setActive(topUIbar, false);
}

void MenuStateScript::soundonoff() {
  Globals::statics.soundMuted = !Globals::statics.soundMuted;
  prefs::write(world(), prefs::sound, Globals::statics.soundMuted ? 1 : 0);
  setIcon(soundImg, soundSpr[Globals::statics.soundMuted ? 1 : 0]);
}

void MenuStateScript::musiconoff() {
  Globals::statics.musicMuted = !Globals::statics.musicMuted;
  prefs::write(world(), prefs::music, Globals::statics.musicMuted ? 1 : 0);
  if (mainMenuSound) mainMenuSound->setEnabled(!Globals::statics.musicMuted);
  setIcon(musicImg, musicSpr[Globals::statics.musicMuted ? 1 : 0]);
}

void MenuStateScript::motiononoff() {
  const bool reduced = prefs::read(world(), prefs::reducedMotion) != 1;
  prefs::write(world(), prefs::reducedMotion, reduced ? 1 : 0);
  setIcon(motionImg, motionSpr[reduced ? 1 : 0]);
}

void MenuStateScript::selectionPanel(int num) {
  for (const auto& panel : _selectionPanels) setActive(panel, false);
  if (const GameObjectRef* panel = at(_selectionPanels, num)) setActive(*panel, true);
}

void MenuStateScript::clrchange(int num) {
  const engine::Color* colour = at(_colorCode, num);
  if (!colour) return;
  statics._sourcecolormenu = *colour;
  raise(MenuHooks::of(world()).colourShown);
  if (prefs::read(world(), prefs::color, num) == 1) {
    statics._scolorCode = *colour;
    prefs::write(world(), prefs::currentColor, num);
    setActive(_buyItemsbtn, false);
  } else {
    statics.colorscoins = num;
    statics.ischeckitem = true;
    const int* price = at(colorPrice, num);
    showPrice(price ? *price : 0);
  }
}

void MenuStateScript::restoreLoadout() {
  engine::World& w = world();
  const int colour = prefs::read(w, prefs::currentColor);
  const engine::Color* c =
      prefs::read(w, prefs::color, colour) == 1 ? at(_colorCode, colour) : nullptr;
  if (!c) c = at(_colorCode, 0);
  if (c) statics._scolorCode = *c;
  const int weapon = prefs::read(w, prefs::currentWeapon);
  const bool owned = weapon == 0 || (at(_selectionWeapons, weapon - 1) &&
                                     (prefs::read(w, prefs::weapon, weapon) == 1 ||
                                      prefs::read(w, prefs::weaponPurchaseInfo, weapon) == 1));
  Globals::statics.currentWeapon = owned ? weapon : 0;
  showOwnedChoice();
}

void MenuStateScript::showOwnedChoice() {
  statics._sourcecolormenu = statics._scolorCode;
  raise(MenuHooks::of(world()).colourShown);
  holdWeapon(Globals::statics.currentWeapon - 1);
}

void MenuStateScript::holdWeapon(int num) {
  const bool holds = at(_selectionWeapons, num) != nullptr;
  engine::SpriteRenderer* held = rendererOf(_charWeapon.get());
  engine::SpriteRenderer* childHeld = childRendererOf(_charWeapon.get());
  if (held) {
    if (holds) held->sprite = *at(_selectionWeapons, num);
    held->setEnabled(holds && num != kChildHeldWeapon);
  }
  if (childHeld) childHeld->setEnabled(holds && num == kChildHeldWeapon);
}

void MenuStateScript::weaponsChange(int num) {
  if (!at(_selectionWeapons, num)) return;
  holdWeapon(num);
  if (character) {
    if (auto* animator = character->getComponentInChildren<engine::Animator>()) {
      animator->rebind();
      animator->setBool("IsAction", true);
    }
  }
  if (prefs::read(world(), prefs::weapon, catalogueWeapon(num)) == 1) {
    Globals::statics.currentWeapon = catalogueWeapon(num);
    prefs::write(world(), prefs::currentWeapon, Globals::statics.currentWeapon);
    setActive(_buyItemsbtn, false);
  } else {
    statics.weaponscoins = num;
    statics.ischeckitem = false;
    const int* price = at(weaponsPrice, num);
    showPrice(price ? *price : 0);
  }
}

void MenuStateScript::NULLWEAPON() {
  holdWeapon(-1);
  Globals::statics.currentWeapon = 0;
  prefs::write(world(), prefs::currentWeapon, 0);
  setActive(_buyItemsbtn, false);
}

void MenuStateScript::buyBtnforclr() {
  if (statics.ischeckitem) {
    const int* price = at(colorPrice, statics.colorscoins);
    if (!price || !spend(*price)) return;
    prefs::write(world(), prefs::color, statics.colorscoins, 1);
    clrchange(statics.colorscoins);
  } else {
    const int* price = at(weaponsPrice, statics.weaponscoins);
    if (!price || !spend(*price)) return;
    prefs::write(world(), prefs::weapon, catalogueWeapon(statics.weaponscoins), 1);
    weaponsChange(statics.weaponscoins);
  }
}

bool MenuStateScript::spend(int price) {
  const int balance = prefs::read(world(), prefs::coins);
  if (balance < price) {
    ToastMessage::say(kNotEnoughCoins);
    return false;
  }
  setActive(_buyItemsbtn, false);
  prefs::write(world(), prefs::coins, balance - price);
  if (coinText) coinText->text = std::to_string(balance - price);
  return true;
}

void MenuStateScript::moreGame() {
  const std::string& link = Settings::get(world()).developerStoreUrl;
  if (!link.empty()) world().platform().openUrl(link);
}

void MenuStateScript::pp() {
  const std::string& link = Settings::get(world()).privacyPolicyUrl;
  if (!link.empty()) world().platform().openUrl(link);
}

void MenuStateScript::showPrice(int price) {
  if (!_buyItemsbtn) return;
  _buyItemsbtn->setActive(true);
  const std::vector<engine::GameObject*> children = _buyItemsbtn->children();
  if (children.size() < 2) return;
  auto* text = children[1]->getComponent<engine::UiText>();
  if (!text) return;
  text->text = std::to_string(price);
  // A price the balance does not reach shows it before the press.
  const bool affordable = prefs::read(world(), prefs::coins) >= price;
  text->color = affordable ? engine::Color::white() : kUnaffordable;
}

void MenuStateScript::setIcon(const engine::Ref<engine::UiImage>& image, const SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

}  // namespace game
