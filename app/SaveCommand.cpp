// farm save decode FILE            print a record file's JSON
// farm save encode JSON -o FILE    write a record file from JSON ("-": standard input)
// farm save check DIR              which of main and backup can be read, which a load would use
//
// The pass phrase is the stored setting of the record's data folder (its settings.json) or the
// built-in default; --pass-phrase-file gives one instead.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "save/tool/SaveFileTool.h"

namespace {

struct SaveArgs {
  std::string file;
  std::string json;
  std::string output;
  std::string folder;
  std::string passPhraseFile;
};

std::optional<std::filesystem::path> PassPhraseFile(const SaveArgs& args) {
  if (args.passPhraseFile.empty()) return std::nullopt;
  return std::filesystem::path(args.passPhraseFile);
}

// Runs one command; a failure leaves through CLI11 with the command's exit code.
template <class Command>
void Run(const std::filesystem::path& folder, const SaveArgs& args, Command command) {
  int code = SaveFileTool::kFailure;
  try {
    code = command(SaveFileTool::ResolvePassPhrase(folder, PassPhraseFile(args)));
  } catch (const std::exception& failure) {
    std::cerr << "error: " << failure.what() << "\n";
  }
  if (code != 0) throw CLI::RuntimeError(code);
}

std::filesystem::path FolderOf(const std::string& file) {
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

void AddSaveCommands(CLI::App& app) {
  auto args = std::make_shared<SaveArgs>();
  CLI::App* save = app.add_subcommand("save", "Read, write and check record files and their backups");
  save->require_subcommand(1);

  CLI::App* decode = save->add_subcommand("decode", "Print a record file as JSON");
  decode->add_option("FILE", args->file, "record file")->required();
  decode->add_option("--pass-phrase-file", args->passPhraseFile, "file whose first line is the pass phrase");
  decode->callback([args] {
    Run(FolderOf(args->file), *args, [&](const std::string& phrase) {
      return SaveFileTool::Decode(args->file, phrase, std::cout, std::cerr);
    });
  });

  CLI::App* encode = save->add_subcommand("encode", "Write a record file from its JSON");
  encode->add_option("JSON", args->json, "JSON file of the record, - for standard input")->required();
  encode->add_option("-o,--output", args->output, "record file to write")->required();
  encode->add_option("--pass-phrase-file", args->passPhraseFile, "file whose first line is the pass phrase");
  encode->callback([args] {
    Run(FolderOf(args->output), *args, [&](const std::string& phrase) {
      return SaveFileTool::Encode(args->json, args->output, phrase, std::cin, std::cout, std::cerr);
    });
  });

  CLI::App* check = save->add_subcommand("check", "Say which of main and backup can be read and which a load uses");
  check->add_option("DIR", args->folder, "the data folder holding the record files")->required();
  check->add_option("--pass-phrase-file", args->passPhraseFile, "file whose first line is the pass phrase");
  check->callback([args] {
    Run(args->folder, *args, [&](const std::string& phrase) {
      return SaveFileTool::Check(args->folder, phrase, std::cout, std::cerr);
    });
  });
}
