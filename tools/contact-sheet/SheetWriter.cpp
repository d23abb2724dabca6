/*
 * Renders rectangles of the stage's world into SDL surfaces and pastes them into a single PNG.
 * addCell moves the stage's camera and draws at once, so a cell shows the world as it stands at
 * that call. The surfaces wait in rows_ until save measures the rows, creates the sheet and copies
 * them across. A failed cell leaves its reason in error_, which makes the later save fail, so
 * callers may ignore addCell's result.
 */
#include "tools/contact-sheet/SheetWriter.h"

#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tools/contact-sheet/SheetStage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace sheets {

SheetWriter::SheetWriter(SheetStage& stage, std::filesystem::path file)
    : stage_(stage), file_(std::move(file)) {
  // rows_ holds at least one row from here on, which newRow and addCell rely on when they call
  // back().
  rows_.emplace_back();
}

SheetWriter::~SheetWriter() {
  for (Row& row : rows_) {
    for (SDL_Surface* cell : row.cells) SDL_FreeSurface(cell);
  }
}

void SheetWriter::newRow() {
  // An empty last row is reused, so a call before the first cell adds nothing.
  if (!rows_.back().cells.empty()) rows_.emplace_back();
}

bool SheetWriter::addCell(engine::Vector2 center, engine::Vector2 size, float pxPerUnit) {
  engine::Camera& camera = stage_.camera();
  // Half the height, so a 10 by 24 cell at 16 pixels per unit gives a size of 12 and a 160 by 384
  // image.
  camera.orthographicSize = size.y / 2;
  auto& eye = camera.gameObject().transform();
  eye.setPosition({center.x, center.y, eye.position().z});
  const engine::Vector2i px{static_cast<int>(std::lround(size.x * pxPerUnit)),
                            static_cast<int>(std::lround(size.y * pxPerUnit))};
  // The engine writes whole frames to files; each cell goes through one and is read back.
  std::filesystem::path cellFile = file_;
  cellFile += ".cell.png";
  std::string why;
  if (!engine::saveScreenshot(stage_.world(), cellFile, px, &why)) {
    error_ = why;
    return false;
  }
  SDL_Surface* cell = IMG_Load(cellFile.c_str());
  // Removed before the null check, so a failed read leaves no temporary file behind.
  std::filesystem::remove(cellFile);
  if (!cell) {
    error_ = std::string("cannot read back a cell: ") + IMG_GetError();
    return false;
  }
  rows_.back().cells.push_back(cell);
  return true;
}

bool SheetWriter::save(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file_.string() + ": " + why;
    return false;
  };
  if (!error_.empty()) return fail(error_);
  int width = 0;
  int height = 0;
  for (const Row& row : rows_) {
    int rowWidth = 0;
    int rowHeight = 0;
    for (const SDL_Surface* cell : row.cells) {
      rowWidth += cell->w;
      rowHeight = std::max(rowHeight, cell->h);
    }
    width = std::max(width, rowWidth);
    height += rowHeight;
  }
  if (width == 0 || height == 0) return fail("no cells");
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return fail(std::string("cannot create the sheet: ") + SDL_GetError());
  // Short rows end in the cells' own background.
  const engine::Color fill = stage_.camera().background;
  auto channel = [](float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
  };
  SDL_FillRect(sheet, nullptr,
               SDL_MapRGBA(sheet->format, channel(fill.r), channel(fill.g), channel(fill.b), 255));
  int y = 0;
  for (const Row& row : rows_) {
    int x = 0;
    int rowHeight = 0;
    for (SDL_Surface* cell : row.cells) {
      // Copies the cell's pixels as they are, alpha included, instead of blending them with the
      // fill.
      SDL_SetSurfaceBlendMode(cell, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, y, cell->w, cell->h};
      SDL_BlitSurface(cell, nullptr, sheet, &at);
      x += cell->w;
      rowHeight = std::max(rowHeight, cell->h);
    }
    y += rowHeight;
  }
  const bool ok = IMG_SavePNG(sheet, file_.c_str()) == 0;
  SDL_FreeSurface(sheet);
  if (!ok) return fail(std::string("cannot write: ") + IMG_GetError());
  return true;
}

}  // namespace sheets
