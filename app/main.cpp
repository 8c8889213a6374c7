// farm: the game and its tools.
//   farm play                  the desktop game
//   farm sim                   headless play by a built-in player
//   farm table encode|decode   data table files
//   farm save decode|encode|check   record files
#include <iostream>

#include "app/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Farm: an idle farming game and its tools"};
  app.require_subcommand(1);
  AddSaveCommands(app);
  AddTableCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Error& e) {
    return app.exit(e);
  }
  return 0;
}
