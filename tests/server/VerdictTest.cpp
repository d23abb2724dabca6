/*
 * Checks the service's decisions directly, with no server or Redis running. One test feeds judge()
 * hand-made playbacks and compares the exact refusal text; the other tries the functions that
 * check names, board ids and bearer tokens on both sides of their limits.
 */
#include "server/Validation.h"
#include "server/Verifier.h"

#include <gtest/gtest.h>

namespace {

// A playback that judge() accepts when the claim equals its score. Each refusal case spoils one
// aspect of it, so the expected reason can only come from that change.
server::Playback oneTimerRun(long score) {
  server::Playback p;
  p.played = true;
  p.version = SIDESTRIKE_VERSION;
  p.frames = 900;
  p.onStreet = true;
  p.timerMode = true;
  p.score = score;
  return p;
}

TEST(VerdictTest, OnlyATimerModeVisitToTheStreetEndingOnTheClaimedScoreIsProof) {
  struct Case {
    const char* name;
    void (*change)(server::Playback&);
    bool acceptAutoplay;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {"the claim", [](server::Playback&) {}, false, ""},
      {"unplayable",
       [](server::Playback& p) { p.played = false, p.failure = "its seed is missing"; }, false,
       "the replay cannot be played: its seed is missing"},
      {"another version", [](server::Playback& p) { p.version = "0.0"; }, false,
       "the replay is from version 0.0"},
      {"autoplay", [](server::Playback& p) { p.autoplay = true; }, false,
       "the game played this run by itself"},
      {"autoplay allowed", [](server::Playback& p) { p.autoplay = true; }, true, ""},
      {"over the frame cap", [](server::Playback& p) { p.capped = true; }, false,
       "the replay is longer than the frame cap"},
      {"the menu", [](server::Playback& p) { p.onStreet = false; }, false,
       "the replay leaves the street"},
      {"a level", [](server::Playback& p) { p.timerMode = false; }, false,
       "the run is not a timer-mode run"},
      {"a higher claim", [](server::Playback& p) { p.score = 11; }, false,
       "the replay scores 11, not 12"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no change carries over to the next. The claim is 12 throughout;
    // the last case lowers the played score to 11 instead of raising the claim.
    server::Playback p = oneTimerRun(12);
    c.change(p);
    server::ServiceOptions options;
    options.acceptAutoplay = c.acceptAutoplay;
    EXPECT_EQ(server::judge(p, 12, options), c.reason) << c.name;
  }
}

TEST(VerdictTest, NamesAndIdsAreCheckedBeforeUse) {
  // Outer spaces are trimmed while inner ones stay. Sixteen characters pass and seventeen fail; a
  // name of spaces alone is refused like an empty one.
  EXPECT_EQ(server::displayName("  Ana B_1-  "), "Ana B_1-");
  EXPECT_EQ(server::displayName("0123456789abcdef"), "0123456789abcdef");
  for (const char* bad : {"", "   ", "0123456789abcdefg", "a\tb", "<b>", "naïve", "a:b"}) {
    EXPECT_FALSE(server::displayName(bad)) << bad;
  }
  // The default name is "Player" followed by the first six characters of the id.
  EXPECT_EQ(server::defaultName("a3d4bda9ee10ac9a"), "Playera3d4bd");
  EXPECT_TRUE(server::validBoardId("sidestrike_timer_best"));
  for (const std::string& bad : {std::string(), std::string("a/b"), std::string("a b"),
                                 std::string("{x}"), std::string(65, 'a')}) {
    EXPECT_FALSE(server::validBoardId(bad)) << bad;
  }
  const std::string token(64, 'f');
  EXPECT_EQ(server::bearerToken("Bearer " + token), token);
  // These fail in turn for a lower-case scheme, a 65th character, upper-case digits, a missing
  // scheme and a missing token.
  for (const std::string& bad : {"bearer " + token, "Bearer " + token + "0",
                                 "Bearer " + std::string(64, 'F'), token, std::string("Bearer ")}) {
    EXPECT_FALSE(server::bearerToken(bad)) << bad;
  }
}

}  // namespace
