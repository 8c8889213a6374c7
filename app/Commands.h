#pragma once
// Each subcommand of `farm` adds itself to the command line here; main.cpp calls them in order.
#include <CLI/CLI.hpp>

// Exit code for bad arguments, missing files, undecodable data.
inline constexpr int kExitFailure = 1;
// The command ran, but its last save failed: the progress of the run is not on the disk.
inline constexpr int kExitNotSaved = 3;

// A command that fails throws CLI::RuntimeError(code) after printing its one-line reason.
void AddPlayCommands(CLI::App& app);
void AddSaveCommands(CLI::App& app);
void AddTableCommands(CLI::App& app);
void AddSimCommand(CLI::App& app);
