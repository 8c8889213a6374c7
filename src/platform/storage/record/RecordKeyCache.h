#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/record/Bytes.h"
#include "platform/storage/record/Rijndael256.h"

namespace engine::storage {

// The ciphers derived for the last few (pass phrase, salt) pairs. The key derivation (PBKDF2,
// 1000 rounds of HMAC-SHA1 pairs) is most of what a record write costs, and a store writes all
// its files under one salt, so it is done once per salt rather than once per file.
class RecordKeyCache {
public:
    RecordKeyCache() = default;
    ~RecordKeyCache();
    RecordKeyCache(RecordKeyCache&&) noexcept = default;
    RecordKeyCache& operator=(RecordKeyCache&&) noexcept;
    RecordKeyCache(const RecordKeyCache&) = delete;
    RecordKeyCache& operator=(const RecordKeyCache&) = delete;

    // The cipher keyed by PBKDF2-HMAC-SHA1(passPhrase, salt, iterations); derived on a miss.
    const Rijndael256& CipherFor(std::string_view passPhrase, ByteView salt, int iterations);

private:
    struct Entry {
        std::string passPhrase;
        Bytes salt;
        int iterations;
        std::unique_ptr<Rijndael256> cipher;
    };
    // The store's own salt plus the files of earlier runs (main and backup) fit.
    static constexpr std::size_t kCapacity = 4;

    void Forget();

    std::vector<Entry> m_entries;  // most recently used last
};

}  // namespace engine::storage
