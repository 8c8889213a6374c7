/*
 * Keeps a few keyed ciphers in order of last use, so that a repeated pass phrase, salt and
 * iteration count costs a search instead of a derivation. CipherFor moves a hit to the back; on a
 * miss it derives the key, builds the cipher, drops the front entry if the cache is full and
 * appends the new one.
 */
#include "platform/storage/record/RecordKeyCache.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "platform/storage/record/Pbkdf2.h"

namespace engine::storage {

RecordKeyCache::~RecordKeyCache() { Forget(); }

RecordKeyCache& RecordKeyCache::operator=(RecordKeyCache&& other) noexcept {
    if (this != &other) {
        // A defaulted assignment would release the old pass phrases without wiping them.
        Forget();
        m_entries = std::move(other.m_entries);
    }
    return *this;
}

void RecordKeyCache::Forget() {
    // The round keys wipe themselves; the pass phrase copies are ours to wipe.
    for (Entry& entry : m_entries) {
        OPENSSL_cleanse(entry.passPhrase.data(), entry.passPhrase.size());
    }
    m_entries.clear();
}

// The cipher sits behind a unique_ptr, so the returned reference survives entries being moved; it
// ends when a later miss evicts its entry or the cache is emptied.
const Rijndael256& RecordKeyCache::CipherFor(std::string_view passPhrase, ByteView salt, int iterations) {
    const auto hit = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.iterations == iterations && entry.passPhrase == passPhrase &&
               std::equal(entry.salt.begin(), entry.salt.end(), salt.begin(), salt.end());
    });
    if (hit != m_entries.end()) {
        // With entries A, B, C, D, a hit on B gives A, C, D, B.
        std::rotate(hit, hit + 1, m_entries.end());
        return *m_entries.back().cipher;
    }

    Bytes key = Pbkdf2HmacSha1(passPhrase, salt, iterations, Rijndael256::kKeySize);
    auto cipher = std::make_unique<Rijndael256>(std::span<const std::uint8_t, Rijndael256::kKeySize>(key.data(), Rijndael256::kKeySize));
    OPENSSL_cleanse(key.data(), key.size());

    if (m_entries.size() == kCapacity) {
        // The front entry is the least recently used; erase alone would not wipe its pass phrase.
        OPENSSL_cleanse(m_entries.front().passPhrase.data(), m_entries.front().passPhrase.size());
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({std::string(passPhrase), Bytes(salt.begin(), salt.end()), iterations, std::move(cipher)});
    return *m_entries.back().cipher;
}

}  // namespace engine::storage
