#pragma once
// Proof key for code exchange (S256) and the anti-forgery state of the Google sign-in, from the system's
// cryptographic random source.

#include <QByteArray>

namespace tavrelo::Pkce {

// 32 random bytes in unpadded base64url: 43 characters.
QByteArray randomText();

// base64url(SHA-256(verifier)), unpadded.
QByteArray challenge(const QByteArray& verifier);

} // namespace tavrelo::Pkce
