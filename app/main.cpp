/*
 * Parses the command line, then runs the game unless parsing already gave an exit code.
 */
#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
  return app::run(options, argv[0]);
}
