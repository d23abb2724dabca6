/*
 * Brings the main menu up from the preference store and answers its buttons. Waking seeds a first
 * launch, then sets the coin text, icons and music from what is stored; the toggles later write
 * back through the same keys. Colour and weapon handlers wrap this object in a short-lived
 * MenuLoadout, which holds nothing but a reference, so the loadout's state stays in the scene
 * references, the statics and the store. The two play handlers leave the chosen mode in
 * MenuAndGameStateManager's statics, where the run code reads it.
 */
#include "game/flow/MenuStateScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/flow/LevelLockSystem.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuLoadout.h"
#include "game/flow/SceneRefs.h"
#include "game/services/AnalyticsReporter.h"

#include <string>

namespace game {
namespace {

// Both modes load this same scene, so only the mode flags tell the play code which kind of run it
// is.
constexpr int kPlaySceneIndex = 2;

// A first-launch value goes only where the store holds nothing: a key that is there, even
// one whose value cannot be read, is a player's and stays as it is.
void setIfAbsent(engine::World& world, const std::string& key, int value) {
  if (!world.store().hasKey(key)) world.store().setInt(key, value);
}

}  // namespace

void MenuStateScript::awake() {
  engine::World& w = world();
  w.time().setTargetFrameRate(30);
  statics.instance = *this;
  // A first launch is a store without the flag at all: an unreadable flag (a text, a
  // fraction) in a file full of progress must not reset it.
  if (!w.store().hasKey(prefs::isFirst.name)) {
    // An empty colour list leaves the static at its white default.
    if (const engine::Color* c = at(_colorCode, 0)) statics._scolorCode = *c;
    setIfAbsent(w, prefs::unlockLevel(0), 1);
    setIfAbsent(w, std::string(prefs::isFirst.name), 1);
    setIfAbsent(w, std::string(prefs::coins.name), 100);
    // Colours 0 to 3 are marked as owned from the start.
    for (int n = 0; n < 4; ++n) setIfAbsent(w, prefs::color(n), 1);
  }
  // This balance has its own key, coins; the street shop spends the one stored under coin.
  if (coinText) coinText->text = std::to_string(prefs::read(w, prefs::coins));
  // A stored 1 means off, for sound and music alike. Any other value leaves the static flag and
  // the icon as they are.
  if (prefs::read(w, prefs::sound) == 1) {
    Globals::statics.soundMuted = true;
    setIcon(soundImg, soundSpr[1]);
  }
  if (prefs::read(w, prefs::music) == 1) {
    Globals::statics.musicMuted = true;
    if (mainMenuSound) mainMenuSound->setEnabled(false);
    setIcon(musicImg, musicSpr[1]);
  }
  // Reduced motion has no copy in Globals: RunScore reads the preference again at each burst.
  if (prefs::read(w, prefs::reducedMotion) == 1) setIcon(motionImg, motionSpr[1]);
  // Comes after the first-launch block, because restoring depends on ownership and the starting
  // colours are granted there.
  MenuLoadout(*this).restore();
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
  // With nothing selected, or a selected object without a LevelLockSystem, both level numbers keep
  // their earlier values.
  if (const auto* lock = pressed ? pressed->getComponent<LevelLockSystem>() : nullptr) {
    statics._levelSelectednum = lock->key;
    MenuAndGameStateManager::statics.nextLevelCounter = lock->key;
  }
  // These flags outlive the scene and run code tests them separately, so each play handler has to
  // set one and clear the other.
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
  // Anything but 1 counts as off, so the first press on an unset preference stores 1 and the next
  // stores 0.
  const bool reduced = prefs::read(world(), prefs::reducedMotion) != 1;
  prefs::write(world(), prefs::reducedMotion, reduced ? 1 : 0);
  setIcon(motionImg, motionSpr[reduced ? 1 : 0]);
}

void MenuStateScript::selectionPanel(int num) {
  // All panels close before one opens, so a number outside the list, such as -1, simply closes
  // them all.
  for (const auto& panel : _selectionPanels) setActive(panel, false);
  if (const GameObjectRef* panel = at(_selectionPanels, num)) setActive(*panel, true);
}

void MenuStateScript::clrchange(int num) { MenuLoadout(*this).pickColour(num); }

void MenuStateScript::showOwnedChoice() { MenuLoadout(*this).showOwnedChoice(); }

void MenuStateScript::weaponsChange(int num) { MenuLoadout(*this).pickWeapon(num); }

void MenuStateScript::NULLWEAPON() { MenuLoadout(*this).dropWeapon(); }

void MenuStateScript::buyBtnforclr() { MenuLoadout(*this).buyOffered(); }

void MenuStateScript::moreGame() {
  const std::string& link = Settings::get(world()).developerStoreUrl;
  if (!link.empty()) world().platform().openUrl(link);
}

void MenuStateScript::pp() {
  const std::string& link = Settings::get(world()).privacyPolicyUrl;
  if (!link.empty()) world().platform().openUrl(link);
}

void MenuStateScript::setIcon(const engine::Ref<engine::UiImage>& image, const SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

}  // namespace game
