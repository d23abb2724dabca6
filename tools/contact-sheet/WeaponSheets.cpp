/*
 * Draws the game's weapon catalogue onto two sheets and prints how far the blades reach.
 * writeWeaponSheets fills the global catalogue through its own stage's world, notes the assets
 * that came back null, then sends one upright row and two blocks of held weapons through a single
 * SheetWriter. The scenes of a sheet stay in one world, set kPitch apart, and the camera visits
 * them in turn. The thumbnails get a second stage but read the same global catalogue, so it is
 * emptied only after both sheets are done.
 */
#include "tools/contact-sheet/WeaponSheets.h"

#include "engine/animation/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "game/core/Globals.h"
#include "game/scenes/Templates.h"
#include "tools/contact-sheet/SheetFighter.h"
#include "tools/contact-sheet/SheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sheets {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kBackground{0.86f, 0.87f, 0.9f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kReachRed{0.85f, 0.1f, 0.1f, 1};
constexpr Color kRule{0.7f, 0.72f, 0.76f, 1};
constexpr Color kRuleFive{0.5f, 0.52f, 0.58f, 1};
// World units between neighbouring scenes. The widest cell is 28 units, so a camera centred on one
// scene does not reach the next cell's area.
constexpr float kPitch = 100;
constexpr int kHeldPerRow = 6;

std::string number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Every weapon with a hand sprite, from the catalogue the game builds, in price order.
std::vector<game::weaponInfo> bladeWeapons() {
  std::vector<game::weaponInfo> out;
  for (const auto& [id, weapon] : game::Globals::statics.weapons) {
    // Id 0 is the bare fist, which has only a thumbnail; writeWeaponSheets checks that one
    // separately.
    if (id >= 1) out.push_back(weapon);
  }
  // Stable, so weapons of equal price keep the order the catalogue gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.price < b.price; });
  return out;
}

// The game's weapon placement moves this one sprite along the hand.
constexpr Vector2 kReaperOffset{-2.19f, 0.35f};

// Finds the time of the first "Hit" event in the Thrust clip, which addHeldRows passes to pose.
// Any missing piece, be it controller, state, clip or event, gives 0, so the fighter is then posed
// at the start of the thrust.
double thrustHitTime(SheetStage& stage) {
  auto controller =
      stage.world().resources().asset<engine::AnimatorController>("Animations/Fighter");
  if (!controller) return 0;
  const int index = controller->stateIndex("Thrust");
  if (index < 0) return 0;
  const auto& clip = controller->states()[static_cast<std::size_t>(index)].clip;
  if (!clip) return 0;
  for (const auto& event : clip->events()) {
    if (event.name == "Hit") return event.t;
  }
  return 0;
}

// Expects the weapons already sorted by price, since it compares each reach only with the one
// printed before it.
void printReach(const std::vector<game::weaponInfo>& weapons, std::ostream& report) {
  report << "Reach of blade weapons 2 to 11 in price order (top of the hand sprite's bounds):\n";
  bool rises = true;
  float previous = 0;
  for (const auto& weapon : weapons) {
    if (weapon.id < 2) continue;  // the Nutcracker's reach is a fixed 6
    char line[96];
    std::snprintf(line, sizeof line, "  %2d  %-12s %6d  %6.2f\n", weapon.id, weapon.name.c_str(),
                  weapon.price, static_cast<double>(weapon.range));
    report << line;
    // A tie counts as not rising: reaches of 7.5 and then 7.5 report "NO".
    if (weapon.range <= previous) rises = false;
    previous = weapon.range;
  }
  report << "Reach rises with price: " << (rises ? "yes" : "NO") << "\n";
}

// Row one: each hand sprite upright on the baseline, its reach ruled across; first a
// fighter for scale.
void addUprightRow(SheetStage& stage, SheetWriter& writer,
                   const std::vector<game::weaponInfo>& weapons) {
  constexpr Vector2 cell{10, 24};
  // The cell spans -12 to 12 in height, so a baseline at -6 leaves 18 units above for the rules
  // and 6 below for the captions.
  constexpr float baseline = -6;
  auto rules = [&](Vector2 at) {
    for (int y = 0; y <= 17; ++y) {
      stage.box(at + Vector2{0, baseline + static_cast<float>(y)},
                {cell.x, y % 5 == 0 ? 0.1f : 0.05f}, y % 5 == 0 ? kRuleFive : kRule, -20);
    }
  };
  Vector2 at{0, 0};
  rules(at);
  SheetFighter scale(stage, at + Vector2{-1, baseline});
  scale.pose("stick_idle", 0);
  for (int y = 5; y <= 15; y += 5) {
    stage.label(at + Vector2{4.5f, baseline + static_cast<float>(y) + 0.4f}, std::to_string(y),
                0.8f, kInk, TextAnchor::lowerRight);
  }
  stage.label(at + Vector2{0, baseline - 2}, "fighter", 0.9f, kInk, TextAnchor::middleCenter);
  writer.addCell(at, cell, 16);
  for (const auto& weapon : weapons) {
    // Earlier objects stay in the world, so each weapon needs a fresh spot to be drawn alone.
    at.x += kPitch;
    rules(at);
    engine::GameObject& held = stage.world().createObject(weapon.name);
    held.transform().setPosition({at.x, at.y + baseline, 0});
    auto& renderer = held.addComponent<engine::SpriteRenderer>();
    renderer.sprite = weapon.sprite;
    // A weapon without a sprite still gets its cell and captions, just no red line; the caller has
    // already noted it as missing.
    if (weapon.sprite) {
      // The sprite's origin sits on the baseline, so its top edge in local units is also its
      // height on the ruler. A top of 9.5 puts the line at -6 + 9.5 = 3.5.
      const float top = weapon.sprite->bounds().max().y;
      stage.box(at + Vector2{0, baseline + top}, {cell.x, 0.12f}, kReachRed, 10);
    }
    stage.label(at + Vector2{0, baseline - 2}, weapon.name, 0.9f, kInk, TextAnchor::middleCenter);
    stage.label(at + Vector2{0, baseline - 3.3f}, std::to_string(weapon.price) + " coins", 0.8f,
                kInk, TextAnchor::middleCenter);
    const std::string reach =
        weapon.id < 2 ? "reach 6 (fixed)" : number("reach %.2f", weapon.range);
    stage.label(at + Vector2{0, baseline - 4.6f}, reach, 0.8f, kReachRed, TextAnchor::middleCenter);
    writer.addCell(at, cell, 16);
  }
}

// Each weapon in the fighter's hand, in `state` at `timeSec`, its reach ruled from the feet.
void addHeldRows(SheetStage& stage, SheetWriter& writer,
                 const std::vector<game::weaponInfo>& weapons, bool idle, double timeSec,
                 float rowY) {
  constexpr Vector2 cell{28, 24};
  // Measured from the cell's centre: 3 units in from the left edge and 3 up from the bottom, which
  // leaves 25 units in front of the fighter for the reach bar.
  constexpr Vector2 feet{-11, -9};
  int column = 0;
  writer.newRow();
  for (const auto& weapon : weapons) {
    // The sheet's row and the world's row advance together: a seventh weapon starts a new row of
    // cells and stands at column 0, kPitch lower.
    if (column == kHeldPerRow) {
      writer.newRow();
      column = 0;
      rowY -= kPitch;
    }
    const Vector2 at{static_cast<float>(column) * kPitch, rowY};
    stage.box(at + Vector2{0, feet.y - 0.1f}, {cell.x, 0.2f}, {0.55f, 0.57f, 0.6f, 1}, -10);
    // The strike box's width is the reach, measured forward from the fighter.
    const float reach = weapon.id < 2 ? 6.0f : weapon.range;
    // Offsetting the centre by half the reach puts the bar's left end at the feet. A reach of 6 is
    // centred at x = -8 and runs from -11 to -5.
    stage.box(at + feet + Vector2{reach / 2, -0.45f}, {reach, 0.3f}, kReachRed, -5);
    SheetFighter fighter(stage, at + feet, "Weapons/ingame/" + weapon.name);
    if (weapon.name == "Reaper") fighter.offsetWeapon(kReaperOffset);
    const std::string state = idle ? weapon.idleAnimation : "Thrust";
    fighter.pose(state, timeSec);
    stage.label(at + Vector2{0, cell.y / 2 - 1},
                weapon.name + ", " + state + (idle ? "" : " at Hit"), 0.9f, kInk,
                TextAnchor::middleCenter);
    writer.addCell(at, cell, 12);
    ++column;
  }
}

bool writeThumbnails(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                     MissingAssets& missing, std::string* error) {
  SheetStage stage(assetsDir, kBackground, missing);
  SheetWriter writer(stage, outDir / "thumbnails.png");
  constexpr Vector2 cell{4, 4.6f};
  int column = 0;
  for (const auto& [id, weapon] : game::Globals::statics.weapons) {
    if (column == 6) {
      writer.newRow();
      column = 0;
    }
    // The id sets the place in the world and column only the place on the sheet, so distinct ids
    // never overlap.
    const Vector2 at{static_cast<float>(id) * kPitch, 0};
    const std::string path =
        id == 0 ? "Weapons/thumbnail/fist" : "Weapons/thumbnail/" + weapon.name;
    stage.picture(at + Vector2{0, 0.5f}, path, 0);
    stage.label(at + Vector2{0, -1.75f}, weapon.name, 0.45f, kInk, TextAnchor::middleCenter);
    writer.addCell(at, cell, 48);
    ++column;
  }
  return writer.save(error);
}

}  // namespace

bool writeWeaponSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                       MissingAssets& missing, std::ostream& report, std::string* error) {
  SheetStage stage(assetsDir, kBackground, missing);
  // The catalogue as the game builds it, so sprites and reach are what play uses.
  game::registerTemplates(stage.world());
  game::Globals::Initialize(stage.world());
  const auto weapons = bladeWeapons();
  // Missing assets are only noted here; drawing goes on, so one run can list them all.
  for (const auto& weapon : weapons) {
    if (!weapon.sprite) stage.noteMissing("Weapons/ingame/" + weapon.name + ".svg");
    if (!weapon.thumbnail) stage.noteMissing("Weapons/thumbnail/" + weapon.name + ".svg");
  }
  // bladeWeapons leaves out id 0, hence this extra check. count comes first because at would throw
  // if the entry were absent.
  if (game::Globals::statics.weapons.count(0) && !game::Globals::statics.weapons.at(0).thumbnail) {
    stage.noteMissing("Weapons/thumbnail/fist.svg");
  }
  // The catalogue loads the hit sounds too; a missing one would play nothing.
  for (std::size_t k = 0; k < game::Globals::statics.hitSounds.size(); ++k) {
    if (!game::Globals::statics.hitSounds[k])
      stage.noteMissing("Audio/Hit" + std::to_string(k + 1) + ".sound.json");
  }
  for (std::size_t k = 0; k < game::Globals::statics.hitSounds2.size(); ++k) {
    if (!game::Globals::statics.hitSounds2[k]) {
      stage.noteMissing("Audio/Hit_Marker 0" + std::to_string(k + 1) + ".sound.json");
    }
  }
  printReach(weapons, report);

  SheetWriter writer(stage, outDir / "weapons.png");
  addUprightRow(stage, writer, weapons);
  // The blocks start at y -100 and -300, which gives the first one two rows of six. More than 12
  // weapons would run into the second block's scenes, so these offsets depend on the size of the
  // catalogue.
  addHeldRows(stage, writer, weapons, true, 0.2, -kPitch);
  addHeldRows(stage, writer, weapons, false, thrustHitTime(stage), -3 * kPitch);
  // A failed first save skips the thumbnails, so `error` keeps the reason of the sheet that
  // failed.
  const bool ok = writer.save(error) && writeThumbnails(assetsDir, outDir, missing, error);
  game::Globals::statics = {};
  return ok;
}

}  // namespace sheets
