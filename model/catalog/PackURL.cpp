/*
 * Turns the address of a pack, as written in the index, into an absolute https address, or into
 * nothing. Both texts are split into components, the entry is resolved against the index, and the
 * result is checked for scheme and host before it is put back together. The check looks at the
 * resolved address, so a relative entry is judged by the scheme and host it inherits. The
 * functions work on their arguments alone and share no state.
 */
#include "catalog/PackURL.hpp"

#include <algorithm>
#include <cctype>

namespace tavrelo {

namespace {

// The five components of a URI reference; a component may be absent, which differs from empty.
struct Reference {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool isSchemeText(std::string_view text) {
    // The cast matters: the character functions of <cctype> are undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Cuts from the outside in, and the order matters: with the fragment and then the query gone, a
// colon or slash inside them cannot be taken for a scheme or a path. "//h/p?x=a:b" gives the query
// "x=a:b", no scheme, the authority "h" and the path "/p".
Reference parse(std::string_view text) {
    Reference reference;
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        reference.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const auto mark = text.find('?'); mark != std::string_view::npos) {
        reference.query = std::string(text.substr(mark + 1));
        text = text.substr(0, mark);
    }
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const auto candidate = text.substr(0, colon);
        if (candidate.find('/') == std::string_view::npos && isSchemeText(candidate)) {
            reference.scheme = std::string(candidate);
            text = text.substr(colon + 1);
        }
    }
    if (text.starts_with("//")) {
        text = text.substr(2);
        const auto slash = text.find('/');
        reference.authority = std::string(text.substr(0, slash));
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
    }
    reference.path = std::string(text);
    return reference;
}

// Drops "." and ".." segments, as a path is normalised before it is requested.
std::string removeDotSegments(std::string_view input) {
    std::string output;
    // Each turn shortens the input, so the loop ends. "/packs/./a/../b.json" puts out "/packs",
    // drops "/.", puts out "/a", takes it back at "/..", and ends as "/packs/b.json".
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            // Keeps the slash that starts the next segment and removes the last segment written.
            // With nothing written yet the output stays empty, so surplus ".." segments stop at
            // the root.
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            const auto last = output.rfind('/');
            output.erase(last == std::string::npos ? 0 : last);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // A leading slash belongs to its segment, so the search starts after it; otherwise the
            // segment would be empty and the loop would not advance.
            const auto next = input.find('/', input.front() == '/' ? 1 : 0);
            const auto segment = input.substr(0, next);
            output += segment;
            input.remove_prefix(segment.size());
        }
    }
    return output;
}

std::string merge(const Reference& base, const std::string& path) {
    if (base.authority && base.path.empty()) return "/" + path;
    // Replaces what follows the last slash: "/packs/index.json" and "b.json" give "/packs/b.json".
    const auto slash = base.path.rfind('/');
    return slash == std::string::npos ? path : base.path.substr(0, slash + 1) + path;
}

Reference resolve(const Reference& base, Reference reference) {
    // A reference with its own scheme takes nothing from the base, not even the host, so
    // "https:b.json" stays without one and is refused later.
    if (reference.scheme) {
        reference.path = removeDotSegments(reference.path);
        return reference;
    }
    Reference target;
    target.scheme = base.scheme;
    target.fragment = std::move(reference.fragment);
    if (reference.authority) {
        target.authority = std::move(reference.authority);
        target.path = removeDotSegments(reference.path);
        target.query = std::move(reference.query);
        return target;
    }
    target.authority = base.authority;
    // An empty path means the base document itself; "?v=3" keeps the path of the index and
    // replaces its query.
    if (reference.path.empty()) {
        target.path = base.path;
        target.query = reference.query ? std::move(reference.query) : base.query;
    } else {
        target.path =
            removeDotSegments(reference.path.front() == '/' ? reference.path : merge(base, reference.path));
        target.query = std::move(reference.query);
    }
    return target;
}

std::string compose(const Reference& reference) {
    // Tests for presence, not for content, so an empty query keeps its "?".
    std::string text;
    if (reference.scheme) text += *reference.scheme + ":";
    if (reference.authority) text += "//" + *reference.authority;
    text += reference.path;
    if (reference.query) text += "?" + *reference.query;
    if (reference.fragment) text += "#" + *reference.fragment;
    return text;
}

bool isHttpsWithHost(const Reference& reference) {
    if (!reference.scheme || !reference.authority) return false;
    std::string scheme = *reference.scheme;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "https") return false;
    std::string_view host = *reference.authority;
    // User information and port are not the host: "user@:443" becomes ":443" and then an empty
    // text. A bracketed IPv6 address is left whole, since it contains colons itself.
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (!host.starts_with('[')) host = host.substr(0, host.find(':'));
    return !host.empty();
}

} // namespace

bool isHttpsURL(std::string_view url) {
    return isHttpsWithHost(parse(url));
}

std::optional<std::string> resolvePackURL(std::string_view indexURL, std::string_view url) {
    const Reference base = parse(indexURL);
    Reference reference = parse(url);
    // A relative address means nothing without an absolute index address to resolve it against.
    if (!reference.scheme && !base.scheme) return std::nullopt;
    const Reference target = resolve(base, std::move(reference));
    if (!isHttpsWithHost(target)) return std::nullopt;
    return compose(target);
}

} // namespace tavrelo
