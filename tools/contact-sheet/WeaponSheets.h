#pragma once

#include "tools/contact-sheet/SheetStage.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace sheets {

// weapons.png (the hand sprites on one baseline with their reach, then each held by the
// fighter at rest and at the blow of a thrust) and thumbnails.png; prints the reach of
// the blade weapons in price order to `report`. False on a write error.
bool writeWeaponSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                       MissingAssets& missing, std::ostream& report, std::string* error);

}  // namespace sheets
