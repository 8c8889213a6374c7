#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::storage {

// A file operation that failed: what was being done, to which path, and the OS reason.
// what() reads like "could not fsync '/data/SaveData_1.tmp': Input/output error".
class FileError : public std::runtime_error {
public:
    FileError(std::string_view action, const std::filesystem::path& path, int errorNumber);

    int ErrorNumber() const noexcept { return m_errorNumber; }
    const std::filesystem::path& Path() const noexcept { return m_path; }

protected:
    // For subclasses whose text is not "could not <action>": `message` is the whole of what().
    struct WholeMessage {};
    FileError(WholeMessage, std::string message, const std::filesystem::path& path, int errorNumber);

private:
    std::filesystem::path m_path;
    int m_errorNumber;
};

}  // namespace engine::storage
