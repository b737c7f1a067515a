// SecretStore: keeps a secret (a password) out of the clear, the stand-in of the platform's
// keychain. seal() encrypts it with AES-256-GCM under a key of this user, made once from the
// system's random source and kept in the config folder ("secret.key", readable and writable
// by the user only; it is read only from such a file of the user's, never through a link, and
// anything else there is kept aside as a damaged file, DamagedFile, and a new key made); open()
// gives it back, or nothing (logged) when the bytes were not sealed with that key or were
// changed. The sealed bytes are a fresh 12-byte nonce, the cipher text and a 16-byte tag.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class SecretStore {
public:
    static constexpr const char* kKeyFile = "secret.key";

    // Empty when no key can be made or kept (logged).
    static std::vector<uint8_t> seal(const std::string& secret);
    static std::optional<std::string> open(std::span<const uint8_t> sealed);
};

} // namespace platform
