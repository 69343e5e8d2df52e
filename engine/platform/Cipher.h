#pragma once
// AES-256-CBC with PKCS#7 padding. The caller gives the 16-byte initialisation vector; newIv() draws one
// from the system's cryptographic source unless a test has set a fixed source. Failures (wrong key or IV
// length, ciphertext not a multiple of the block, bad padding) come back as a result with a text.
#include <functional>
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/Bytes.h"

namespace engine {

class Cipher {
public:
    static constexpr size_t keySize = 32;
    static constexpr size_t ivSize = 16;
    static constexpr size_t blockSize = 16;
    using IvSource = std::function<Bytes()>;

    explicit Cipher(Bytes key);

    Result<Bytes> encrypt(const Bytes& plaintext, const Bytes& iv) const;
    Result<Bytes> decrypt(const Bytes& ciphertext, const Bytes& iv) const;

    Bytes newIv() const;
    // Tests give a fixed source; an empty function goes back to the cryptographic one.
    void setIvSource(IvSource source) { ivSource_ = std::move(source); }

    // `n` bytes from the system's cryptographic source (OpenSSL's generator).
    static Bytes randomBytes(size_t n);

private:
    Bytes key_;
    IvSource ivSource_;
};

}  // namespace engine
