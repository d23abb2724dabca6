// contact-sheet: PNG sheets of every committed asset, drawn by the game's own renderer
// offscreen, and the reach of the blade weapons as the catalogue reads it.
#include "tools/contact-sheet/BackdropSheet.h"
#include "tools/contact-sheet/ClipSheets.h"
#include "tools/contact-sheet/InterfaceSheet.h"
#include "tools/contact-sheet/WeaponSheets.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int drawSheets(int argc, char** argv) {
  CLI::App cli{"Draws contact sheets of the game's assets"};
  std::filesystem::path outDir;
  std::filesystem::path assetsDir = SIDESTRIKE_ASSETS_DIR;
  cli.add_option("--out", outDir, "Folder the sheets are written to")->required();
  cli.add_option("--assets", assetsDir, "Assets folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(cli, argc, argv);

  std::error_code made;
  std::filesystem::create_directories(outDir, made);
  if (made) {
    std::cerr << "contact-sheet: cannot create " << outDir.string() << ": " << made.message()
              << "\n";
    return 1;
  }

  sheets::MissingAssets missing;
  std::string error;
  const bool written = sheets::writeClipSheets(assetsDir, outDir, missing, &error) &&
                       sheets::writeWeaponSheets(assetsDir, outDir, missing, std::cout, &error) &&
                       sheets::writeBackdropSheet(assetsDir, outDir, missing, &error) &&
                       sheets::writeInterfaceSheet(assetsDir, outDir, missing, &error);
  if (!written) {
    std::cerr << "contact-sheet: " << error << "\n";
    return 1;
  }
  for (const auto& what : missing) std::cerr << "contact-sheet: missing asset " << what << "\n";
  if (!missing.empty()) return 2;
  std::cout << "Sheets written to " << outDir.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return drawSheets(argc, argv);
  } catch (const std::exception& error) {
    // A file that cannot be read or written midway, say.
    std::cerr << "contact-sheet: " << error.what() << "\n";
    return 1;
  }
}
