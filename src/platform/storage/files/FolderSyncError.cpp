/*
 * Supplies its own full message, because the base class's "could not" wording would suggest that
 * the replacement itself had failed.
 */
#include "platform/storage/files/FolderSyncError.h"

#include <cstring>

namespace engine::storage {

FolderSyncError::FolderSyncError(const std::filesystem::path& path, int errorNumber)
    : FileError(WholeMessage{}, "'" + path.string() + "' was replaced, but its folder could not be synced (" +
                    std::strerror(errorNumber) + "): the change may not survive a power cut",
                path, errorNumber) {}

}  // namespace engine::storage
