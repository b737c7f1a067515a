#include "SecretStore.h"

#include <nettle/gcm.h>
#include <nettle/memops.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "AtomicFile.h"
#include "DamagedFile.h"
#include "Folders.h"
#include "KxLog.h"

namespace platform {

namespace {

using Key = std::array<uint8_t, 32>;

bool randomBytes(uint8_t* out, size_t size)
{
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            KXLOGERROR("secret store: no random bytes: %s", std::strerror(errno));
            return false;
        }
        out += got;
        size -= size_t(got);
    }
    return true;
}

std::optional<Key> userKey()
{
    const std::string path = configFolder() + "/" + SecretStore::kKeyFile;
    Key key;
    // A damaged key is kept aside rather than overwritten: the secrets sealed with it are lost
    // either way, but the file is the player's. So is one that others could have planted or
    // read (a link, a file of another user's or open to others), which is no key.
    const bool stored = readPlayerFile(
        path, DamagedFileKind::Other,
        [&key](std::span<const uint8_t> bytes) {
            if (bytes.size() != key.size())
                return false;
            std::copy(bytes.begin(), bytes.end(), key.begin());
            return true;
        },
        2 * sizeof(Key), FileAccess::Private);
    if (stored)
        return key;
    // The atomic writer makes its file anew (never through a planted link), readable by the
    // user only.
    if (!randomBytes(key.data(), key.size()) || !writeFileAtomically(path, key))
        return std::nullopt;
    return key;
}

} // namespace

std::vector<uint8_t> SecretStore::seal(const std::string& secret)
{
    const std::optional<Key> key = userKey();
    if (!key)
        return {};
    std::vector<uint8_t> sealed(GCM_IV_SIZE + secret.size() + GCM_DIGEST_SIZE);
    if (!randomBytes(sealed.data(), GCM_IV_SIZE))
        return {};
    gcm_aes256_ctx context;
    gcm_aes256_set_key(&context, key->data());
    gcm_aes256_set_iv(&context, GCM_IV_SIZE, sealed.data());
    gcm_aes256_encrypt(&context, secret.size(), sealed.data() + GCM_IV_SIZE,
                       reinterpret_cast<const uint8_t*>(secret.data()));
    gcm_aes256_digest(&context, GCM_DIGEST_SIZE, sealed.data() + GCM_IV_SIZE + secret.size());
    return sealed;
}

std::optional<std::string> SecretStore::open(std::span<const uint8_t> sealed)
{
    if (sealed.size() < GCM_IV_SIZE + GCM_DIGEST_SIZE) {
        KXLOGERROR("secret store: the sealed secret is too short");
        return std::nullopt;
    }
    const std::optional<Key> key = userKey();
    if (!key)
        return std::nullopt;
    const size_t length = sealed.size() - GCM_IV_SIZE - GCM_DIGEST_SIZE;
    std::string secret(length, '\0');
    gcm_aes256_ctx context;
    gcm_aes256_set_key(&context, key->data());
    gcm_aes256_set_iv(&context, GCM_IV_SIZE, sealed.data());
    gcm_aes256_decrypt(&context, length, reinterpret_cast<uint8_t*>(secret.data()), sealed.data() + GCM_IV_SIZE);
    std::array<uint8_t, GCM_DIGEST_SIZE> tag;
    gcm_aes256_digest(&context, tag.size(), tag.data());
    if (!memeql_sec(tag.data(), sealed.data() + GCM_IV_SIZE + length, tag.size())) {
        KXLOGERROR("secret store: the sealed secret was not made with this key or was changed");
        return std::nullopt;
    }
    return secret;
}

} // namespace platform
