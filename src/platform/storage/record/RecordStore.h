#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/files/FileOps.h"
#include "platform/storage/record/RecordCodec.h"

namespace engine::storage {

enum class RecordLogLevel { Warning, Error };

// Whether files just replaced are known to survive a power cut. Not confirmed means the folder
// sync after the rename failed: the new content is in place and complete (a load reads it), it is
// only not sure to outlast a power cut. That is no failure to save and must not be reported as one.
struct Durability {
    bool confirmed = true;
    // What failed, when not confirmed; never holds the pass phrase.
    std::string problem;
};

// Receives the store's warnings and errors while error logging is on; the game points it at its
// logger.
using RecordLogHook = std::function<void(RecordLogLevel, const std::string&)>;

// The record-file save package: one JSON document per file, the file named by its identifier inside
// one folder.
//
// A saved file is the compact JSON text (no spaces or line breaks); with encoding on (the default)
// it is enciphered with the pass phrase into RecordCodec's Base64 form, under one salt drawn for
// the life of the store (the key is derived once for it) and a fresh IV per file. Every save
// replaces the file atomically (WriteFileAtomically): a failed or interrupted save leaves the
// previous file.
//
// Identifiers are plain file names: empty ones, "." and "..", and ones holding '/' or NUL are
// refused with RecordError.
//
// The pass phrase never appears in a log line or an error message.
class RecordStore {
public:
    RecordStore(std::filesystem::path folder, std::string passPhrase, FileOps& ops = RealFileOps());

    void SetFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    void SetPassPhrase(std::string passPhrase) { m_passPhrase = std::move(passPhrase); }
    void SetEncoding(bool on) { m_encoding = on; }
    void SetErrorLogging(bool on) { m_errorLogging = on; }
    void SetLogHook(RecordLogHook hook) { m_logHook = std::move(hook); }
    void SetFileOps(FileOps& ops) { m_ops = &ops; }
    // The store reads the game's data folder, where a record that is a symbolic link is refused
    // rather than followed; a tool reading a file the user named follows it.
    void SetFollowLinks(bool on) { m_followLinks = on; }
    // Tests only: a codec with a seeded salt/IV source.
    void SetCodec(RecordCodec codec) { m_codec = std::move(codec); }

    const std::filesystem::path& Folder() const noexcept { return m_folder; }
    bool Encoding() const noexcept { return m_encoding; }
    bool ErrorLogging() const noexcept { return m_errorLogging; }

    // Writes the document under the identifier and syncs the folder. Throws RecordError when the
    // file could not be replaced (it is then unchanged). When it was replaced but the folder sync
    // failed, logs a warning saying so and returns an unconfirmed Durability.
    Durability Save(std::string_view identifier, const nlohmann::json& document);

    // Save without the folder sync, for several records replaced in a row that share one
    // SyncFolder. Throws RecordError like Save (the file is then unchanged).
    void Replace(std::string_view identifier, const nlohmann::json& document);
    // One folder sync for every Replace before it. Unconfirmed (with a warning) when it fails.
    Durability SyncFolder();

    // nullopt, with a warning, when no file of that identifier exists. Throws RecordError when the
    // file exists but cannot be read, deciphered, unpadded or parsed as JSON.
    std::optional<nlohmann::json> Load(std::string_view identifier);

    // The exact text Replace would write for the document (enciphered when encoding is on), and
    // its way back: a save point keeps this text elsewhere and puts it in place later, a tool writes
    // it somewhere of its own. Both throw
    // RecordError; `what` names the text in the message.
    std::string EncodeDocument(std::string_view what, const nlohmann::json& document);
    nlohmann::json DecodeDocument(std::string_view what, std::string_view text);
    // Replace with text made by EncodeDocument.
    void ReplaceEncoded(std::string_view identifier, std::string_view text);

    bool Exists(std::string_view identifier) const;
    // Removes the file; false when there was none. Throws RecordError when it cannot be removed.
    bool Delete(std::string_view identifier);
    // Throws RecordError for an identifier that is not a plain file name.
    std::filesystem::path PathOf(std::string_view identifier) const;

private:
    Durability Unconfirmed(const std::string& problem) const;
    [[noreturn]] void Fail(const std::string& message) const;
    void Warn(const std::string& message) const;

    std::filesystem::path m_folder;
    std::string m_passPhrase;
    FileOps* m_ops;
    RecordCodec m_codec;
    bool m_encoding = true;
    bool m_errorLogging = true;
    bool m_followLinks = false;
    RecordLogHook m_logHook;
};

}  // namespace engine::storage
