#pragma once

#include "tools/contact-sheet/SheetStage.h"

#include <filesystem>
#include <string>

namespace sheets {

// interface.png: every sprite of UI/index.json with its name, then the two hit-word looks
// (a kill word and "MISSED") from the game's hit-word template over two backdrops.
bool writeInterfaceSheet(const std::filesystem::path& assetsDir,
                         const std::filesystem::path& outDir, MissingAssets& missing,
                         std::string* error);

}  // namespace sheets
