// farm: the game and its tools.
//   farm play                  the desktop game
//   farm sim                   headless play by a built-in player
//   farm table encode|decode   data table files
//   farm save decode|encode|check   record files
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace {

// The command that was reached and still wants one of its own subcommands, or nothing.
const CLI::App* WantsSubcommand(const CLI::App* app) {
  for (;;) {
    const auto chosen = app->get_subcommands();
    if (chosen.empty()) break;
    app = chosen.front();
  }
  return app->get_require_subcommand_min() > 0 ? app : nullptr;
}

std::string SubcommandNames(const CLI::App* app) {
  std::string names;
  for (const CLI::App* sub : app->get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + sub->get_name();
  return names;
}

// Bad arguments are reported like every other failure of the tools: one line on standard error.
std::string OneLineFailure(const CLI::App* app, const CLI::Error& e) {
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    if (const CLI::App* parent = WantsSubcommand(app)) {
      const std::string path = parent == app ? "farm" : "farm " + parent->get_name();
      std::vector<std::string> rest = app->remaining(true);
      if (!rest.empty() && rest.front().starts_with("-"))
        return "error: unknown option \"" + rest.front() + "\" (see --help)\n";
      if (!rest.empty())
        return "error: unknown command \"" + rest.front() + "\" for " + path + " (one of " +
               SubcommandNames(parent) + ")\n";
      return "error: " + path + " needs a command (one of " + SubcommandNames(parent) + ")\n";
    }
  }
  return "error: " + std::string(e.what()) + " (see --help)\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of a FIFO or pipe the output goes to may leave early; the write then fails with EPIPE
  // and is reported, instead of the signal ending the program before it can save or say so.
  std::signal(SIGPIPE, SIG_IGN);
  CLI::App app{"Farm: an idle farming game and its tools"};
  app.require_subcommand(1);
  app.failure_message(OneLineFailure);
  AddPlayCommands(app);
  AddSaveCommands(app);
  AddTableCommands(app);
  AddSimCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Error& e) {
    const int code = app.exit(e);
    // A command's own failure keeps its code; an argument CLI11 refuses exits as any other failure.
    if (code == 0 || dynamic_cast<const CLI::RuntimeError*>(&e)) return code;
    return kExitFailure;
  }
  return 0;
}
