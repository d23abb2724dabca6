/*
 * Plays the street's combat frame by frame: strikes that miss or land, enemies that reach the
 * player, and the sound around them. Tests place enemies at a chosen side and distance, tap to
 * strike and step until a state changes, then check the player, the enemy and the shared Globals.
 * tap(7) strikes to the right and tap(6) to the left, while placeEnemy takes -1 for the right side
 * and 1 for the left. Frames are a sixtieth of a second, so frame counts below stand for times.
 */
#include <algorithm>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::Globals;

namespace {

class StrikeTest : public testing_support::PlaySceneFixture {
 protected:
  void SetUp() override {
    PlaySceneFixture::SetUp();
    startQuietRun();
  }
};

TEST_F(StrikeTest, MissSlidesToTheStopperShowsMissedFreezesAndDropsTaps) {
  const float startX = playerX();
  tap(7);  // toward +x
  step();
  EXPECT_EQ(player().playerState, "running");
  stepUntil([&] { return player().playerState != "running"; }, 60);
  EXPECT_EQ(player().playerState, "recoveringAfterMiss");
  EXPECT_GT(playerX() - startX, 18.0f);
  EXPECT_LE(playerX() - startX, 21.0f);

  step();  // the word places itself when it starts
  GameObject* word = world().find("hitText (Clone)");
  ASSERT_NE(word, nullptr);
  auto* text = word->getComponent<TextMesh>();
  EXPECT_EQ(text->text, "MISSED");
  EXPECT_NEAR(text->color.r, 0.9433962f, 1e-5);
  EXPECT_NEAR(text->color.g, 0.1023496f, 1e-5);
  const Vector3 wordPos = word->transform().position();
  const Vector3 at = player().transform().position();
  EXPECT_GE(wordPos.x - at.x, 2.0f);
  EXPECT_LE(wordPos.x - at.x, 4.0f);
  EXPECT_GE(wordPos.y - at.y, 5.0f);
  EXPECT_LE(wordPos.y - at.y, 7.0f);

  EXPECT_FLOAT_EQ(player().anim->speed, 0.01f);
  tap(7);
  tap(6);
  EXPECT_TRUE(player().actionQueue.empty()) << "taps during the freeze are dropped";
  // With the single step above, 19 frames or about 0.32 s of the 0.4 s freeze have passed. The
  // next 8 bring it to about 0.45 s, past the end.
  step(18);  // 0.3 s after the stopper
  EXPECT_EQ(player().playerState, "recoveringAfterMiss");
  step(8);
  EXPECT_EQ(player().playerState, "standing");
  EXPECT_FLOAT_EQ(player().anim->speed, 1.0f);
  // One slide moves the player between 18 and 21 units. Had either dropped tap been kept, he would
  // have moved away from there.
  EXPECT_NEAR(playerX() - startX, 19.5f, 1.6f) << "no second strike ran";
}

TEST_F(StrikeTest, LandedStrikeKillsScoresPaysAndTheNextQueuedStrikeStartsAtOnce) {
  CharacterController& enemy = placeEnemy(-1, 22);  // right side
  const int coinBefore = Globals::statics.coin;
  tap(7);
  stepUntil([&] { return enemy.isEnemykilled; }, 60);
  ASSERT_TRUE(enemy.isEnemykilled);
  EXPECT_EQ(Globals::statics.currentScore, 1);
  EXPECT_EQ(Globals::statics.coin, coinBefore + 2);
  EXPECT_EQ(enemy.gameObject().tag(), "Dead");
  EXPECT_EQ(player().playerState, "recoveringAfterHit");

  // Unlike the freeze after a miss, recovery after a hit accepts a tap and is cut short by it,
  // which is what lets strikes follow each other without a pause.
  tap(6);  // the other way, queued while recovering
  step();
  EXPECT_EQ(player().playerState, "running") << "the queued strike starts on the next frame";
  EXPECT_EQ(player().side, -1);
  EXPECT_NEAR(player().transform().localEulerAngles().y, 180, 1e-3);

  // One second is enough for the body parts to fade to the corpse colour. The further two seconds
  // below check that the colour holds and the corpse is not removed.
  step(60);
  const Color dark{7 / 255.0f, 13 / 255.0f, 10 / 255.0f, 1};
  for (const auto& part : enemy.bodySprites()) {
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->color.r, dark.r, 0.01f);
    EXPECT_NEAR(part->color.g, dark.g, 0.01f);
    EXPECT_NEAR(part->color.b, dark.b, 0.01f);
  }
  step(120);
  EXPECT_TRUE(enemy.gameObject().activeInHierarchy()) << "the corpse stays";
  EXPECT_NEAR(enemy.sr1->color.g, dark.g, 0.01f);
  EXPECT_TRUE(enemy.settledCorpse);
}

TEST_F(StrikeTest, TwoStrikesInARowNeverPlayTheSameAnimation) {
  std::string last;
  // The choice varies from call to call, so one pair would prove little; thirty in a row make a
  // repeat likely to show. Each call also sets the matching reaction for the enemy, the strike's
  // name with _GotHit added.
  for (int i = 0; i < 30; ++i) {
    const std::string next = Globals::getHitString(world(), player());
    EXPECT_NE(next, last);
    EXPECT_EQ(player().gotHitAnimationName, next + "_GotHit");
    last = next;
  }
}

TEST_F(StrikeTest, StrikeWithABladeReordersTheOneListEveryBladeShows) {
  Globals::statics.currentWeapon = 2;  // "Strike"
  // Copies the list itself and not the pointer to it; a copied pointer would show the new order
  // too, and the comparison below could not see a change.
  const std::vector<std::string> before = *Globals::statics.weapons.at(11).animations;
  const std::string chosen = Globals::getHitString(world(), player());
  EXPECT_EQ((*Globals::statics.weapons.at(11).animations)[0], chosen)
      << "Oblivion sees the new order";
  EXPECT_NE(*Globals::statics.weapons.at(11).animations, before);
  // Compares addresses: weapons 2 and 11 hold the same list object, not two equal ones, so a
  // strike with one reorders the animations of the other.
  EXPECT_EQ(Globals::statics.weapons.at(2).animations.get(),
            Globals::statics.weapons.at(11).animations.get());
}

TEST_F(StrikeTest, EnemyReachingAStandingPlayerEndsTheRun) {
  CharacterController& corpse = placeEnemy(1, 60);
  // Kills the enemy directly, without a strike, so the player stays where he is and the score and
  // coins play no part.
  corpse.gotHit();
  ASSERT_EQ(corpse.gameObject().tag(), "Dead");
  // Dark, and left alone each frame since.
  stepUntil([&] { return corpse.settledCorpse; }, 240);
  ASSERT_TRUE(corpse.settledCorpse);
  // The killer starts close enough to arrive within the 120 frames, while the one at 140 is still
  // far off when the run ends. That gives the test one enemy that must stay and one that must go.
  CharacterController& killer = placeEnemy(-1, 12);
  CharacterController& far = placeEnemy(1, 140);
  stepUntil([&] { return player().playerState == "dying"; }, 120);
  ASSERT_EQ(player().playerState, "dying");
  EXPECT_EQ(killer.state, 1);
  EXPECT_EQ(Globals::statics.lastGuy.get(), &killer);
  tap(6);
  EXPECT_TRUE(player().actionQueue.empty()) << "a doomed player takes no strikes";

  stepUntil([&] { return Globals::statics.ending; }, 120);
  ASSERT_TRUE(Globals::statics.ending);
  EXPECT_FALSE(Manager::statics.leftGen->activeSelf());
  EXPECT_FALSE(Manager::statics.rightGen->activeSelf());
  EXPECT_EQ(platform().count("vibrate"), 1);
  // Refs read empty once their object is destroyed, so they can be checked after the steps below,
  // when the references far and corpse may no longer be used.
  Ref<GameObject> farObject = far.gameObject();
  Ref<GameObject> corpseObject = corpse.gameObject();
  step();
  step();
  EXPECT_FALSE(farObject) << "every other enemy leaves on its next frame";
  EXPECT_FALSE(corpseObject) << "corpses too";
  EXPECT_TRUE(killer.gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(killer.npcAnimationSpeed, 0.1f);

  const int gameOversBefore = Globals::statics.gameCount;
  // Counting the two steps above, this makes 56 frames since the run ended, just short of a
  // second. The next 8 make 64, about 1.07 s, so gameOver must come in between, and only once.
  step(54);  // about 0.93 s after the blow
  EXPECT_EQ(Globals::statics.gameCount, gameOversBefore);
  step(8);
  EXPECT_EQ(Globals::statics.gameCount, gameOversBefore + 1) << "gameOver comes 1 s after the blow";
  step(12);
  EXPECT_FLOAT_EQ(killer.npcAnimationSpeed, 0.0f) << "the killer slows to a stop";
}

TEST_F(StrikeTest, EnemyWalkingIntoASlidingPlayerDoesNothing) {
  // Sets the state by hand, with no slide behind it, so the player stands still and the enemy is
  // sure to walk into him.
  player().playerState = "running";
  CharacterController& enemy = placeEnemy(-1, 6);
  // The condition is not expected to come true, so this runs all 30 frames. At about half a unit a
  // frame the enemy covers its 6 units in 12 of them, leaving plenty of time for a wrong attack to
  // start.
  stepUntil([&] { return enemy.state != 0; }, 30);
  EXPECT_EQ(enemy.state, 0);
  EXPECT_EQ(player().playerState, "running");
  EXPECT_FALSE(Globals::statics.ending);
}

TEST_F(StrikeTest, MutedSoundPlaysNothingElseHappens) {
  Globals::statics.soundMuted = true;
  CharacterController& enemy = placeEnemy(-1, 22);
  const std::size_t before = plays().size();
  tap(7);
  stepUntil([&] { return enemy.isEnemykilled; }, 60);
  EXPECT_TRUE(enemy.isEnemykilled);
  // No sound may be started at all, not even a silent one, while the kill itself goes through as
  // usual.
  EXPECT_EQ(plays().size(), before);
}

TEST_F(StrikeTest, TheMusicStepsBackUnderALandedStrikeAndComesBack) {
  const auto music = std::find_if(plays().begin(), plays().end(),
                                  [](const auto& play) { return play.clipPath == "Music/Street"; });
  ASSERT_NE(music, plays().end());
  // Takes the voice out now, because the strike adds to plays() and the iterator may not survive
  // that.
  const VoiceId song = music->voice;
  const float full = *audioDevice().volumeOf(song);
  CharacterController& enemy = placeEnemy(-1, 22);
  tap(7);
  stepUntil([&] { return enemy.isEnemykilled; }, 60);
  step(4);
  // The volume must fall to between 0.4 and 0.75 of what it was shortly after the hit, and 150
  // frames or 2.5 s later be back at exactly its old level.
  EXPECT_LT(*audioDevice().volumeOf(song), 0.75f * full) << "the hit reads over the music";
  EXPECT_GT(*audioDevice().volumeOf(song), 0.4f * full) << "a step back, not silence";
  step(150);
  EXPECT_FLOAT_EQ(*audioDevice().volumeOf(song), full);
}

struct SoundCase {
  const char* name;
  int weapon;
  const char* secondPrefix;
};

class StrikeSoundTest : public StrikeTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(StrikeSoundTest, LandedStrikePlaysAGenericHitAndTheWeaponsImpactClass) {
  const SoundCase c = GetParam();
  game::Globals::statics.purchaseInfo[0].push_back(c.weapon);
  Manager::editWeapon(world(), c.weapon);
  CharacterController& enemy = placeEnemy(-1, 22);
  const std::size_t before = plays().size();
  tap(7);
  stepUntil([&] { return enemy.isEnemykilled; }, 60);
  // An assertion and not an expectation, because the lines below index the two new plays and would
  // read past the end if one were missing.
  ASSERT_EQ(plays().size(), before + 2);
  EXPECT_TRUE(plays()[before].clipPath.starts_with("Audio/Hit")) << plays()[before].clipPath;
  // "Audio/Hit_Marker" also begins with "Audio/Hit", so the prefix check above would accept it.
  // This line makes sure the first sound is the generic hit, and that the marker of bare hands
  // comes second.
  EXPECT_FALSE(plays()[before].clipPath.starts_with("Audio/Hit_Marker"));
  EXPECT_TRUE(plays()[before + 1].clipPath.starts_with(c.secondPrefix))
      << plays()[before + 1].clipPath;
}

INSTANTIATE_TEST_SUITE_P(
    SoundCodes, StrikeSoundTest,
    ::testing::Values(SoundCase{"BareHandsHitMarker", 0, "Audio/Hit_Marker 0"},
                      SoundCase{"BloodletterLightImpact", 3, "Weapons/sounds/impacts/light/"},
                      SoundCase{"StrikeHeavyImpact", 2, "Weapons/sounds/impacts/heavy/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
