#pragma once
// Output files whose names the user gives (reports, traces, plots, a tool's -o): written where the
// name points, the way a shell's redirection writes, and never at the cost of what is there.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FileOps.h"

namespace engine::storage {

// An output name that cannot be written as asked; what() is the whole reason, like
// "could not write '/tmp/out': it is a folder" or "... it is a FIFO that nobody reads".
class OutputRefusedError : public FileError {
public:
    OutputRefusedError(const std::filesystem::path& path, std::string_view reason, int errorNumber);
};

// Writes `bytes` to the file the user named:
//  - absent or a regular file (or a link to one): replaced atomically (WriteFileAtomically on the
//    name, or on the file a link points at, so the link stays a link);
//  - a device, a FIFO or a socket: written into as it stands, never replaced or renamed over; a
//    FIFO with no reader is an OutputRefusedError at once instead of a wait without end;
//  - a folder: OutputRefusedError.
// Throws FileError (FolderSyncError when only the final folder sync failed) for the rest.
void WriteNamedFile(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = RealFileOps());

// A stream onto the file the user named, for output written while a run goes on (a trace): a
// regular file is made or emptied, a device or a FIFO is written into (refused at once when no
// one reads the FIFO), a folder is refused. Throws OutputRefusedError or FileError. A failed write
// sets the stream's badbit.
std::unique_ptr<std::ostream> OpenNamedOutput(const std::filesystem::path& path);

}  // namespace engine::storage
