#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class AnimationSystem;
class AudioSystem;
class Backend;
class DrawLayers;
class Input;
class ParticleSimulation;
class PhysicsWorld;
class SpritePlan;
class TweenSystem;
class UiSystem;
class World;
class WorldRenderer;

// The frame loop. It creates every system that takes part in a frame, registers each
// with the world (so components reach them by type) in the order they run, and steps
// them through one fixed list of phases. Nothing else decides what runs when.
class FramePipeline {
 public:
  struct Phase {
    std::string_view name;
    void (FramePipeline::*run)();
  };
  // The phases of one frame, first to last.
  static std::span<const Phase> phases();

  // Creates and registers the frame's systems, then lets `backend` attach to them.
  FramePipeline(World& world, Backend& backend);
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  static constexpr std::size_t kPhaseCount = 12;

  // Runs one frame that took `realDtSec` of wall-clock time: every phase, in order.
  void step(double realDtSec);
  // How long each phase of the last frame took, in milliseconds, in the order of phases().
  const std::array<double, kPhaseCount>& lastPhaseMs() const { return lastPhaseMs_; }

  World& world() const { return world_; }
  PhysicsWorld& physics() const { return physics_; }
  Input& input() const { return input_; }
  AnimationSystem& animation() const { return animation_; }
  TweenSystem& tweens() const { return tweens_; }
  ParticleSimulation& particles() const { return particles_; }
  AudioSystem& audio() const { return audio_; }
  DrawLayers& drawLayers() const { return drawLayers_; }
  SpritePlan& spritePlan() const { return spritePlan_; }
  WorldRenderer& worldRenderer() const { return worldRenderer_; }
  UiSystem& ui() const { return ui_; }

 private:
  static const Phase kPhases[kPhaseCount];

  void advanceTime();
  void stepPhysics();
  void dispatchInput();
  void startComponents();
  void updateComponents();
  void resumeSequencesAndDelayedCalls();
  void advanceAnimation();
  void advanceTweens();
  void advanceParticles();
  void endFrame();
  void updateAudio();
  void render();

  World& world_;
  Backend& backend_;
  // Declared, and so registered, in the order their phases run.
  PhysicsWorld& physics_;
  Input& input_;
  AnimationSystem& animation_;
  TweenSystem& tweens_;
  ParticleSimulation& particles_;
  AudioSystem& audio_;
  DrawLayers& drawLayers_;
  SpritePlan& spritePlan_;
  WorldRenderer& worldRenderer_;
  UiSystem& ui_;
  double frameRealDtSec_ = 0;
  // This frame's picture was drawn before a scene load; the new scene waits to start.
  bool skipRender_ = false;
  std::uint64_t renderedLoads_ = 0;  // the scene loads the renderer has been told of
  std::array<double, kPhaseCount> lastPhaseMs_{};
};

}  // namespace engine
