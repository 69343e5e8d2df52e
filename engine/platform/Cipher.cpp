/*
 * Encryption and decryption share run(), which checks the sizes and then takes an OpenSSL context
 * through init, update and final. Each call makes its own context, so nothing carries over between
 * messages.
 */
#include "engine/platform/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Lets unique_ptr free the context on every early return.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};


Result<Bytes> run(const Bytes& key, const Bytes& iv, const Bytes& input, bool encrypt) {
    if (key.size() != Cipher::keySize) return fail("the key must be 32 bytes");
    if (iv.size() != Cipher::ivSize) return fail("the initialisation vector must be 16 bytes");
    // Padding adds at least one byte, so even an empty plaintext encrypts to 16 bytes and an empty
    // ciphertext is refused.
    if (!encrypt && (input.empty() || input.size() % Cipher::blockSize != 0))
        return fail("the ciphertext length is not a whole number of blocks");
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return fail("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return fail("cannot start the cipher");
    // OpenSSL takes lengths as int; leaving a block spare keeps the padded total in range too.
    if (input.size() > size_t(INT32_MAX) - Cipher::blockSize) return fail("the input is too large");
    Bytes out(input.size() + Cipher::blockSize);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), int(input.size())) != 1)
        return fail("the cipher failed");
    // Writes after the update's output. When encrypting, 20 bytes become 32 here; when decrypting,
    // the padding is checked and removed, so the result is trimmed below.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return fail(encrypt ? "the cipher failed" : "bad padding");
    out.resize(size_t(written + last));
    return out;
}

}  // namespace

Cipher::Cipher(Bytes key) : key_(std::move(key)) {}

Result<Bytes> Cipher::encrypt(const Bytes& plaintext, const Bytes& iv) const { return run(key_, iv, plaintext, true); }
Result<Bytes> Cipher::decrypt(const Bytes& ciphertext, const Bytes& iv) const { return run(key_, iv, ciphertext, false); }

Bytes Cipher::newIv() const {
    if (ivSource_) return ivSource_();
    return randomBytes(ivSize);
}

Bytes Cipher::randomBytes(size_t n) {
    Bytes out(n);
    // Failure throws instead of returning a result, so newIv() can throw as well.
    if (n > 0 && RAND_bytes(out.data(), int(n)) != 1)
        throw std::runtime_error("the cryptographic random source failed");
    return out;
}

}  // namespace engine
