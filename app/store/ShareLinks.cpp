/*
 * Builds share links from a web site root and finds plan codes in free text. A link is made in two
 * steps: the root is checked and turned into a prefix, then an id is appended and the whole is
 * parsed as a strict URL.
 */
#include "store/ShareLinks.hpp"

#include <QUrl>

namespace tavrelo {

std::optional<std::string> shareLinkPrefix(const std::optional<QUrl>& webSite) {
    if (!webSite || webSite->scheme() != "https" || webSite->host().isEmpty() || webSite->hasQuery() ||
        webSite->hasFragment() || !webSite->path().endsWith('/'))
        return std::nullopt;
    return webSite->toString().toStdString() + "p/?id=";
}

std::optional<std::string> shareLink(const std::string& prefix, const std::string& shareId) {
    const std::string link = prefix + shareId;
    if (!QUrl(QString::fromStdString(link), QUrl::StrictMode).isValid()) return std::nullopt;
    return link;
}

std::optional<std::string> extractSharedPlanCode(std::string_view text) {
    constexpr std::size_t length = 16;
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a'); // lowercasing changes nothing else here
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        // One other character starts the count again, so the digits must be adjacent.
        run = hex ? run + 1 : 0;
        if (run == length) {
            // If the sixteenth digit is at i = 19, the code starts at 19 + 1 - 16 = 4. It is cut
            // from the original text, hence the second lowercasing.
            std::string code(text.substr(i + 1 - length, length));
            for (char& d : code)
                if (d >= 'A' && d <= 'F') d = static_cast<char>(d - 'A' + 'a');
            return code;
        }
    }
    return std::nullopt;
}

} // namespace tavrelo
