#pragma once

#include "engine/scene/Component.h"

namespace game {

// The rewarded-video button: asks for a video in its own name, and pays 500 menu coins
// when told the video was watched, if it is a coin-paying button.
class RewardedVideoAdCaller final : public engine::Behaviour<RewardedVideoAdCaller> {
 public:
  static constexpr int kReward = 500;

  bool isCoins = false;
  // Kept as the scene data has it; nothing reads it.
  bool Double = false;

  // The button's press.
  void WatchRewardedVideo();

 protected:
  void declareEntryPoints(engine::EntryPoints& entries) override;

 private:
  void VideoWatches();
};

}  // namespace game
