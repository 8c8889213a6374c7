// farm table encode SOURCE -o FILE   a readable table source (JSON) to its binary table file
// farm table decode TYPE FILE        a binary table file, read as TYPE, printed as that JSON
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "data/loader/TableFileTool.h"

namespace {

struct TableArgs {
  std::string source;
  std::string output;
  std::string type;
  std::string file;
};

void Exit(int code) {
  if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

void AddTableCommands(CLI::App& app) {
  auto args = std::make_shared<TableArgs>();
  CLI::App* table = app.add_subcommand("table", "Encode and decode data table files");
  table->require_subcommand(1);

  CLI::App* encode = table->add_subcommand("encode", "Write a binary table file from its readable source");
  encode->add_option("SOURCE", args->source, "table source (JSON with \"type\" and \"entries\")")->required();
  encode->add_option("-o,--output", args->output, "table file to write")->required();
  encode->callback([args] { Exit(TableFileTool::Encode(args->source, args->output, std::cerr)); });

  CLI::App* decode = table->add_subcommand("decode", "Print a binary table file as its readable source");
  decode->add_option("TYPE", args->type, "table type: GAME_CONSTANT, ITEMS, ITEMS_TYPE or LEVEL")->required();
  decode->add_option("FILE", args->file, "table file")->required();
  decode->callback([args] { Exit(TableFileTool::Decode(args->type, args->file, std::cout, std::cerr)); });
}
