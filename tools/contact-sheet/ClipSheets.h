#pragma once

#include "tools/contact-sheet/SheetStage.h"

#include <filesystem>
#include <string>

namespace sheets {

// clips-<group>.png: every state of the fighter's controller as a row of poses over its
// clip, with the exact frame of its "Hit" event framed in red. False on a write error.
bool writeClipSheets(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                     MissingAssets& missing, std::string* error);

}  // namespace sheets
