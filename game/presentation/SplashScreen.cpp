#include "game/presentation/SplashScreen.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Prefs.h"
#include "game/presentation/SplashHooks.h"
#include "game/services/AnalyticsReporter.h"

namespace game {
namespace {

constexpr int kMenuSceneIndex = 1;

}  // namespace

void SplashScreen::start() { startSequence("splash", splash()); }

engine::Sequence SplashScreen::splash() {
  engine::World& w = world();
  // The first-launch milestone is stored first, so it is never sent twice, and stays
  // stored even with no analytics to tell it to.
  if (prefs::read(w, prefs::splashScreen) == 0) {
    prefs::write(w, prefs::splashScreen, 1);
    if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
      reporter->ReportEvent("FirstTimeEvent", "SplashScreen");
  }
  co_await engine::seconds(kShowSec);
  // The menu shows the balances of the cloud save when it answers within its second.
  while (!ask(SplashHooks::of(w).launchSettled, true)) co_await engine::nextFrame();
  world().scenes().load(kMenuSceneIndex);
}

}  // namespace game
