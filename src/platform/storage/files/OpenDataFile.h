#pragma once

#include <filesystem>
#include <string_view>

namespace engine::storage {

// Opens a file of the game's own data folder for writing (`flags`: O_WRONLY with O_CREAT, O_APPEND
// and the like) and returns its descriptor, blocking and close-on-exec. The name must be a regular
// file or absent: a symbolic link is never followed (whatever it points at lies outside what the
// game keeps), and a FIFO, a device or a folder is refused without waiting on it (it is opened
// without blocking and checked on the descriptor, so it cannot be swapped in between).
// Throws FileRefusedError for such a name (ELOOP for a link), FileError for any other failure.
int OpenDataFileForWriting(const std::filesystem::path& path, int flags);

// Appends `bytes` to the data-folder file at `path` (made when absent), opened as above.
// Throws like OpenDataFileForWriting, and FileError when the write fails.
void AppendToDataFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine::storage
