#include "engine/demo/DemoScene.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Walks back and forth across a trigger and counts the crossings.
class Pacer final : public Behaviour<Pacer> {
 public:
  int crossings = 0;

 protected:
  void start() override { startSequence("pace", pace()); }
  void onTriggerEnter(BoxCollider& /*other*/) override { ++crossings; }

 private:
  Sequence pace() {
    Body* body = gameObject().getComponent<Body>();
    while (true) {
      body->velocity = {20, 0};
      co_await seconds(1);
      body->velocity = {-20, 0};
      co_await seconds(1);
    }
  }
};

}  // namespace

void DemoScene::registerIn(World& world) {
  world.scenes().registerScene(std::string(kName), [](World& w) {
    GameObject& gate = w.createObject("Gate");
    gate.addComponent<BoxCollider>().size = {0.5f, 4};
    GameObject& walker = w.createObject("Walker");
    walker.transform().setLocalPosition({-10, 0, 0});
    walker.addComponent<Body>();
    walker.addComponent<BoxCollider>().size = {1, 2};
    walker.addComponent<Pacer>();
  });
}

}  // namespace engine
