/*
 * Opens the log file in the constructor, appends to it through a writer shared by the class, and
 * closes it in ShutDown. When opening fails the writer stays null and Write drops its text.
 */
#include "runtime/log/FileLogger.h"

#include <system_error>

#include "platform/loop/Application.h"
#include "platform/loop/World.h"

namespace KV {

FileLogger::FileLogger() {
  const std::filesystem::path folder = engine::World::HasCurrent() ? engine::Application::persistentDataPath()
                                                                   : std::filesystem::current_path();
  std::error_code ec;
  // The error code form keeps a failed folder creation from throwing; the open below then decides.
  std::filesystem::create_directories(folder, ec);
  path_ = folder / kFileName;
  if (textWriter) std::fclose(textWriter);
  textWriter = std::fopen(path_.c_str(), "wb");
  if (textWriter) {
    static const unsigned char bom[] = {0xEF, 0xBB, 0xBF};
    std::fwrite(bom, 1, sizeof bom, textWriter);
    std::fflush(textWriter);
  }
}

FileLogger::~FileLogger() { ShutDown(); }

void FileLogger::Write(const std::string& text) {
  if (!textWriter) return;
  std::string line = text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), textWriter);
  std::fflush(textWriter);
}

void FileLogger::ShutDown() {
  if (!textWriter) return;
  std::fflush(textWriter);
  std::fclose(textWriter);
  // Clearing the pointer lets the destructor call ShutDown again without closing twice.
  textWriter = nullptr;
}

}  // namespace KV
