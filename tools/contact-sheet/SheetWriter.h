#pragma once

#include "engine/math/Vector2.h"

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace sheets {

class SheetStage;

// Lays out one sheet as rows of cells. Each cell is what the stage's camera sees of a
// rectangle of the world, drawn on its own, so nothing spills into its neighbours.
class SheetWriter {
 public:
  SheetWriter(SheetStage& stage, std::filesystem::path file);
  ~SheetWriter();
  SheetWriter(const SheetWriter&) = delete;
  SheetWriter& operator=(const SheetWriter&) = delete;

  // Cells go left to right; a new row starts under the tallest cell of the last.
  void newRow();
  // Draws the world rectangle centred at `center` now, `pxPerUnit` pixels per world unit.
  bool addCell(engine::Vector2 center, engine::Vector2 size, float pxPerUnit);
  // Writes the PNG; false with the reason in `error`.
  bool save(std::string* error);

 private:
  struct Row {
    std::vector<SDL_Surface*> cells;
  };

  SheetStage& stage_;
  std::filesystem::path file_;
  std::vector<Row> rows_;
  std::string error_;
};

}  // namespace sheets
