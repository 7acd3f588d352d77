/*
 * Makes random text and SHA-256 challenges, both in unpadded base64url so that they fit in a query
 * without escaping.
 */
#include "Pkce.hpp"

#include <array>

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tavrelo::Pkce {

namespace {
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
} // namespace

QByteArray randomText() {
    // Eight words of 4 bytes make the 32 bytes.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toBase64(base64Url);
}

QByteArray challenge(const QByteArray& verifier) {
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(base64Url);
}

} // namespace tavrelo::Pkce
