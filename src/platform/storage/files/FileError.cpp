/*
 * Builds the error text once at construction, while the path and errno are also kept separately,
 * so callers can act on them without parsing the message.
 */
#include "platform/storage/files/FileError.h"

#include <cstring>

namespace engine::storage {

namespace {

std::string Describe(std::string_view action, const std::filesystem::path& path, int errorNumber) {
    std::string text = "could not ";
    text += action;
    text += " '";
    text += path.string();
    text += "': ";
    text += std::strerror(errorNumber);
    return text;
}

}  // namespace

FileError::FileError(std::string_view action, const std::filesystem::path& path, int errorNumber)
    : std::runtime_error(Describe(action, path, errorNumber)), m_path(path), m_errorNumber(errorNumber) {}

// Only the message differs here; the path and errno are stored just as in the public constructor.
FileError::FileError(WholeMessage, std::string message, const std::filesystem::path& path, int errorNumber)
    : std::runtime_error(std::move(message)), m_path(path), m_errorNumber(errorNumber) {}

}  // namespace engine::storage
