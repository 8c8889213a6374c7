/*
 * Turns JSON documents into files of one folder and back. A write passes the identifier check,
 * then EncodeDocument (compact text, enciphered when encoding is on), then ReplaceFile; Load runs
 * the opposite way and ends in the JSON parser. File, codec and JSON exceptions caught on the way
 * leave as RecordError through Fail, whereas a failed folder sync goes through Unconfirmed and is
 * returned. Encoding flag and pass phrase are read at each call, so a text must be decoded under
 * the settings it was encoded with.
 */
#include "platform/storage/record/RecordStore.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/WriteFileAtomically.h"
#include "platform/storage/record/RecordError.h"

namespace engine::storage {

namespace {

// Keeps a record directly inside the folder: "a.json" passes, "../a" and "/a" fail on the slash. A
// NUL would cut the name short in the system call.
bool IsPlainFileName(std::string_view identifier) {
    return !identifier.empty() && identifier != "." && identifier != ".." &&
           identifier.find('/') == std::string_view::npos && identifier.find('\0') == std::string_view::npos;
}

std::string Quoted(std::string_view identifier) {
    std::string text = "'";
    text += identifier;
    text += "'";
    return text;
}

}  // namespace

RecordStore::RecordStore(std::filesystem::path folder, std::string passPhrase, FileOps& ops)
    : m_folder(std::move(folder)), m_passPhrase(std::move(passPhrase)), m_ops(&ops) {}

// The gate for identifiers: Save, Replace, ReplaceEncoded, Load, Exists and Delete all come
// through here, so even the queries throw on a bad one.
std::filesystem::path RecordStore::PathOf(std::string_view identifier) const {
    if (!IsPlainFileName(identifier)) {
        Fail("record identifier " + Quoted(identifier) + " is not a plain file name");
    }
    return m_folder / std::filesystem::path(std::string(identifier));
}

Durability RecordStore::Save(std::string_view identifier, const nlohmann::json& document) {
    Replace(identifier, document);
    try {
        // The new file is already in place here, so a sync failure is returned as unconfirmed;
        // throwing would tell the caller that the old content remained.
        SyncFolderOf(PathOf(identifier), *m_ops);
    } catch (const FolderSyncError& error) {
        return Unconfirmed("record " + Quoted(identifier) + ": " + error.what());
    }
    return {};
}

Durability RecordStore::SyncFolder() {
    if (m_ops->FsyncDirectory(m_folder) == 0) {
        return {};
    }
    // Copied first, because building the message may itself change errno.
    const int reason = errno;
    return Unconfirmed("the records saved in '" + m_folder.string() +
                       "' were replaced, but the folder could not be synced (" + std::strerror(reason) +
                       "): the change may not survive a power cut");
}

std::string RecordStore::EncodeDocument(std::string_view what, const nlohmann::json& document) {
    std::string text;
    try {
        // dump() throws on a string that is not valid UTF-8; nothing has been written by then.
        text = document.dump();
    } catch (const nlohmann::json::exception& error) {
        Fail("could not save record " + Quoted(what) + ": " + error.what());
    }
    if (m_encoding) {
        try {
            text = m_codec.Encode(text, m_passPhrase);
        } catch (const std::exception& error) {
            Fail("could not encipher record " + Quoted(what) + ": " + error.what());
        }
    }
    return text;
}

// Writes the text as it stands, without checking that it matches the current encoding setting.
void RecordStore::ReplaceEncoded(std::string_view identifier, std::string_view text) {
    const std::filesystem::path path = PathOf(identifier);
    try {
        ReplaceFile(path, text, *m_ops);
    } catch (const FileError& error) {
        Fail("could not save record " + Quoted(identifier) + ": " + error.what());
    }
}

void RecordStore::Replace(std::string_view identifier, const nlohmann::json& document) {
    PathOf(identifier);  // refuses a bad identifier before any work
    ReplaceEncoded(identifier, EncodeDocument(identifier, document));
}

nlohmann::json RecordStore::DecodeDocument(std::string_view what, std::string_view text) {
    std::string plain(text);
    if (m_encoding) {
        DecodeResult decoded;
        try {
            decoded = m_codec.Decode(text, m_passPhrase);
        } catch (const std::exception& error) {
            Fail("could not decipher record " + Quoted(what) + ": " + error.what());
        }
        // Bad text comes back as a failure value, while the catch above handles exceptions such as
        // a refused key derivation.
        if (!decoded.Ok()) {
            Fail("could not decipher record " + Quoted(what) + ": " +
                 std::string(DescribeDecodeFailure(*decoded.failure)));
        }
        plain = std::move(decoded.plainText);
    }
    try {
        // Also the last check on deciphered text: a wrong pass phrase can by chance leave a valid
        // pad, and the garbage then normally fails to parse.
        return nlohmann::json::parse(plain);
    } catch (const nlohmann::json::parse_error& error) {
        // The byte offset only: the parser's own text quotes the content, which may be binary garbage.
        Fail("record " + Quoted(what) + " is not valid JSON (error at byte " + std::to_string(error.byte) + ")");
    }
}

std::optional<nlohmann::json> RecordStore::Load(std::string_view identifier) {
    const std::filesystem::path path = PathOf(identifier);

    std::optional<std::string> content;
    try {
        // A FIFO, a device, a file above the cap and (in the data folder) a link are refused
        // (FileRefusedError, a FileError).
        content = m_followLinks ? ReadWholeFile(path, kMaxRecordFileBytes, *m_ops)
                                : ReadDataFile(path, kMaxRecordFileBytes, *m_ops);
    } catch (const FileError& error) {
        Fail("could not load record " + Quoted(identifier) + ": " + error.what());
    }
    if (!content) {
        Warn("no record " + Quoted(identifier) + " at '" + path.string() + "'");
        return std::nullopt;
    }

    return DecodeDocument(identifier, *content);
}

bool RecordStore::Exists(std::string_view identifier) const {
    std::error_code error;
    // Asks the file system directly, not through m_ops. The error_code overload makes a failed
    // query count as false instead of throwing.
    return std::filesystem::is_regular_file(PathOf(identifier), error);
}

bool RecordStore::Delete(std::string_view identifier) {
    const std::filesystem::path path = PathOf(identifier);
    if (m_ops->Unlink(path) == 0) {
        return true;
    }
    const int reason = errno;
    // An absent file is a normal answer, so it is neither logged nor thrown.
    if (reason == ENOENT) {
        return false;
    }
    Fail("could not delete record " + Quoted(identifier) + ": " + FileError("delete", path, reason).what());
}

Durability RecordStore::Unconfirmed(const std::string& problem) const {
    Warn(problem);
    return {false, problem};
}

// Throws whether or not logging is on; the hook runs first, so an exception from it would replace
// the RecordError.
void RecordStore::Fail(const std::string& message) const {
    if (m_errorLogging && m_logHook) {
        m_logHook(RecordLogLevel::Error, message);
    }
    throw RecordError(message);
}

void RecordStore::Warn(const std::string& message) const {
    if (m_errorLogging && m_logHook) {
        m_logHook(RecordLogLevel::Warning, message);
    }
}

}  // namespace engine::storage
