#pragma once

#include "tools/contact-sheet/SheetStage.h"

#include <filesystem>
#include <string>

namespace sheets {

// backdrops.png: the fifteen backdrops as the play scene assembles them (layers, mist,
// ground), each over a tile join; backdrops-view.png: what the play camera sees of each.
bool writeBackdropSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                        MissingAssets& missing, std::string* error);

}  // namespace sheets
