// Level mode as a player meets it: from the menu into level 1, the win, the next level,
// and home again.
#include "engine/render/TextMesh.h"
#include "engine/ui/UiText.h"
#include "game/waves/MasterGenerator.h"
#include "support/MenuSceneFixture.h"

#include <string>
#include <vector>

namespace {

class LevelModeTest : public testing_support::MenuSceneFixture {
 protected:
  std::string counter() { return Manager::statics.instance->EnemiesCounter->text; }
  std::string label() { return Manager::statics.best->text; }
  // The panel's own button of that name (several panels have a "Home").
  engine::GameObject& buttonOf(const std::string& panel, const std::string& name) {
    engine::GameObject* found = object(panel).findChild(name);
    EXPECT_NE(found, nullptr) << panel << "/" << name;
    return *found;
  }
};

TEST_F(LevelModeTest, WinningLevelOneUnlocksTheNextPaysAndNextPlaysLevelTwoOnTheSameScript) {
  tap("LEVELSTab");
  settle();
  tap("Level1");
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_EQ(label(), "LEVEL 1");
  EXPECT_EQ(counter(), "Enemies:0/10");
  const std::vector<std::string> levelOneScript{"2-20,5,3-30"};
  EXPECT_EQ(game::MasterGenerator::statics.instance->waveStrings[0], levelOneScript);

  // The end of a won level (the sweep and the kills are LevelWinTest's).
  Manager::levelWon(world());
  settle();
  EXPECT_TRUE(Manager::statics.instance->levelWin->activeInHierarchy());
  EXPECT_EQ(store().getInt("coins"), 200);
  EXPECT_EQ(store().getInt("UnlockLevel1"), 1);
  EXPECT_EQ(Manager::statics.nextLevelCounter, 1);

  tap(buttonOf("LevelWinPanel", "Next"));
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_EQ(label(), "LEVEL 2");
  EXPECT_EQ(counter(), "Enemies:0/15");
  EXPECT_EQ(Menu::statics._levelSelectednum, 0);
  EXPECT_EQ(game::MasterGenerator::statics.instance->waveStrings[0], levelOneScript)
      << "the script stays that of the level chosen on the menu";
  for (int list = 1; list < 5; ++list)
    EXPECT_TRUE(game::MasterGenerator::statics.instance->waveStrings[static_cast<std::size_t>(list)]
                    .empty());

  // Home through the pause panel: the menu shows the earned coins and the open level.
  tap("Pause");
  settle();
  tap(buttonOf("PausePanel", "Home"));
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 1);
  EXPECT_EQ(menu().coinText->text, "200");
  tap("LEVELSTab");
  settle();
  EXPECT_TRUE(pressable("Level2"));
  EXPECT_FALSE(pressable("Level3"));
}

}  // namespace
