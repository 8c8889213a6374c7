#pragma once

#include "platform/storage/files/FileError.h"

namespace engine::storage {

// The file was replaced (the rename is done: the name holds the whole new content) but its folder
// could not be synced, so the new name may not survive a power cut. Not a failure to write: the
// caller must not report the old content as still in place.
// what() reads like "'/data/SaveData_1' was replaced, but its folder could not be synced
// (Input/output error): the change may not survive a power cut".
class FolderSyncError : public FileError {
public:
    FolderSyncError(const std::filesystem::path& path, int errorNumber);
};

}  // namespace engine::storage
