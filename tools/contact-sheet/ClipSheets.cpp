/*
 * Draws the fighter controller's states as rows of poses, sorted into groups and saved as images
 * of at most twelve rows. A first stage only loads the controller; each image then gets its own
 * stage, writer and row builder, so no objects carry over from one image to the next. A row is a
 * title cell, eight poses spread over the clip and, when the clip has a Hit event, one more pose
 * at that moment. Missing assets are collected in the caller's list, while a failed save ends the
 * run with false.
 */
#include "tools/contact-sheet/ClipSheets.h"

#include "engine/animation/AnimatorController.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "game/core/Globals.h"
#include "tools/contact-sheet/SheetFighter.h"
#include "tools/contact-sheet/SheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

namespace sheets {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

constexpr int kFrames = 8;
constexpr Vector2 kCell{24, 22};
constexpr float kPxPerUnit = 10;
// Cells sit far apart in the world; each is drawn alone, so any gap will do.
constexpr float kPitch = 100;
constexpr float kFeetY = -8;
constexpr Color kBackground{0.8f, 0.82f, 0.86f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kHitRed{0.85f, 0.1f, 0.1f, 1};
constexpr int kRowsPerSheet = 12;

struct Group {
  std::string name;
  // Where the feet stand across a cell: strikes reach forward, the struck fly back.
  float feetX;
  std::vector<std::string> states;
};

bool isReaction(const std::string& state) {
  const std::string suffix = "_GotHit";
  // The strict size test means a state named just "_GotHit" is no reaction, so stripping the
  // suffix never leaves an empty attack name.
  return state.size() > suffix.size() && state.ends_with(suffix);
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Bare-hand and blade attacks, their reactions, and everything else (stances, walk, death).
std::vector<Group> groupStates(const engine::AnimatorController& controller) {
  const auto& bare = game::Globals::bareHandAnimations();
  const auto& blade = game::Globals::bladeAnimations();
  // The order matters: attacks sit at 0 and 1, their reactions two places later, and index 4 takes
  // the rest.
  std::vector<Group> groups{{"bare", -6, {}},
                            {"blade", -6, {}},
                            {"gothit-bare", 4, {}},
                            {"gothit-blade", 4, {}},
                            {"stances", -2, {}}};
  for (const auto& state : controller.states()) {
    const std::string& name = state.name;
    // The 7 is the length of "_GotHit" and must change with the suffix in isReaction.
    const std::string attack = isReaction(name) ? name.substr(0, name.size() - 7) : name;
    // An attack in both lists counts as bare. A reaction is filed by the attack it answers, so one
    // to a blade attack gets kind 1 and lands in group 1 + 2 = 3. A reaction to an unlisted attack
    // falls through to the stances.
    const int kind = contains(bare, attack) ? 0 : contains(blade, attack) ? 1 : -1;
    if (kind < 0) {
      groups[4].states.push_back(name);
    } else {
      const int group = kind + (isReaction(name) ? 2 : 0);
      groups[static_cast<std::size_t>(group)].states.push_back(name);
    }
  }
  return groups;
}

// The weapon a state is shown with: blades for blade attacks and sword stances.
std::string weaponFor(const std::string& state) {
  if (state == "IdleKatana") return "Weapons/ingame/Muramasa";
  // The full state name is compared here, suffix included, so a reaction is drawn with a blade
  // only if the list names the reaction itself.
  if (state == "IdleSword" || contains(game::Globals::bladeAnimations(), state)) {
    return "Weapons/ingame/Strike";
  }
  return {};
}

std::string seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", t);
  return text;
}

// Lays out one state per row, keeping the world position of the next cell in row_ and column_. The
// stage and writer are held by reference and must outlive it.
class ClipRows {
 public:
  ClipRows(SheetStage& stage, SheetWriter& writer, float feetX)
      : stage_(stage), writer_(writer), feet_{feetX, kFeetY} {}

  void addRow(const engine::AnimatorController::State& state) {
    // A state without a clip still gets its row, with every pose at time 0.
    const float length = state.clip ? state.clip->length() : 0;
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
      // A loop's end is its start again; a one-shot's end is its held last frame.
      const double span =
          state.loop ? static_cast<double>(i) / kFrames : static_cast<double>(i) / (kFrames - 1);
      // For a 2 s clip, a loop is sampled at 0, 0.25 up to 1.75 s, and a one-shot at sevenths of
      // its length. The cap turns the one-shot's last time from 2 s into 1.9998 s, just short of
      // the clip's end.
      times.push_back(std::min(span * length, length * 0.9999));
    }
    // Negative stands for no Hit event, since 0 is a valid time. With several Hit events the last
    // in the list wins.
    double hitTime = -1;
    if (state.clip) {
      for (const auto& event : state.clip->events()) {
        if (event.name == "Hit") hitTime = event.t;
      }
    }

    writer_.newRow();
    const Vector2 title = nextCell();
    const float nameSize = state.name.size() > 16 ? 1.45f : 1.8f;
    stage_.label(title + Vector2{-kCell.x / 2 + 1, 2}, state.name, nameSize, kInk,
                 TextAnchor::middleLeft);
    std::string about = seconds(length) + (state.loop ? ", loops" : "");
    stage_.label(title + Vector2{-kCell.x / 2 + 1, -1}, about, 1.2f, kInk, TextAnchor::middleLeft);
    if (hitTime >= 0) {
      stage_.label(title + Vector2{-kCell.x / 2 + 1, -3}, "Hit at " + seconds(hitTime), 1.2f,
                   kHitRed, TextAnchor::middleLeft);
    }
    writer_.addCell(title, kCell, kPxPerUnit);

    for (double t : times) addFrame(state, t, false);
    if (hitTime >= 0) addFrame(state, hitTime, true);
    ++row_;
    column_ = 0;
  }

 private:
  Vector2 nextCell() {
    // Rows go down the world's y axis: column 2 of row 1 is at (200, -100).
    const Vector2 at{static_cast<float>(column_) * kPitch, static_cast<float>(row_) * -kPitch};
    ++column_;
    return at;
  }

  void addFrame(const engine::AnimatorController::State& state, double t, bool hit) {
    const Vector2 at = nextCell();
    // The ground strip is 0.2 high and centred 0.1 below the feet, so its top edge is exactly
    // where they stand.
    stage_.box(at + Vector2{0, feet_.y - 0.1f}, {kCell.x, 0.2f}, {0.55f, 0.57f, 0.6f, 1}, -10);
    SheetFighter fighter(stage_, at + feet_, weaponFor(state.name));
    std::string caption = seconds(t);
    // A pose that slipped into another state is still drawn, but marked in the caption and on
    // stderr so it isn't mistaken for the named state.
    if (!fighter.pose(state.name, t)) {
      caption += " (left the state)";
      std::cerr << "contact-sheet: " << state.name << " does not hold at " << seconds(t) << "\n";
    }
    const Color ink = hit ? kHitRed : kInk;
    if (hit) {
      stage_.frame(at, kCell, 0.5f, kHitRed, 300);
      caption = "Hit " + caption;
    }
    stage_.label(at + Vector2{0, -kCell.y / 2 + 1.3f}, caption, 1.2f, ink,
                 TextAnchor::middleCenter);
    writer_.addCell(at, kCell, kPxPerUnit);
  }

  SheetStage& stage_;
  SheetWriter& writer_;
  Vector2 feet_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace

bool writeClipSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                     MissingAssets& missing, std::string* error) {
  SheetStage probe(assetsDir, kBackground, missing);
  auto controller =
      probe.world().resources().asset<engine::AnimatorController>("Animations/Fighter");
  // A missing controller is reported through the list and counts as success, because false is kept
  // for write errors.
  if (!controller) {
    missing.push_back("Animations/Fighter.controller.json");
    return true;
  }
  for (const auto& state : controller->states()) {
    if (!state.clip) missing.push_back(state.clipPath + ".clip.json");
  }
  for (const Group& group : groupStates(*controller)) {
    // Thirty states give parts of 12, 12 and 6 rows, numbered from 1. An empty group never enters
    // the loop and writes no image.
    for (std::size_t first = 0, part = 1; first < group.states.size();
         first += kRowsPerSheet, ++part) {
      const bool split = group.states.size() > kRowsPerSheet;
      SheetStage stage(assetsDir, kBackground, missing);
      std::string file = "clips-" + group.name;
      if (split) file += '-' + std::to_string(part);
      file += ".png";
      SheetWriter writer(stage, outDir / file);
      ClipRows rows(stage, writer, group.feetX);
      const std::size_t end = std::min(group.states.size(), first + kRowsPerSheet);
      for (std::size_t i = first; i < end; ++i) {
        // The names were copied from this same controller, so the lookup finds a state and the
        // index can be cast to unsigned.
        const int index = controller->stateIndex(group.states[i]);
        rows.addRow(controller->states()[static_cast<std::size_t>(index)]);
      }
      if (!writer.save(error)) return false;
    }
  }
  return true;
}

}  // namespace sheets
