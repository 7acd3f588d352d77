#pragma once
// Where a client takes the signed-in user's identity token from, just before each request that carries it.

#include <functional>
#include <optional>

#include <QString>

namespace tavrelo {

class IdTokenSource {
public:
    using Answer = std::function<void(std::optional<QString> token)>;

    virtual ~IdTokenSource() = default;

    // Answers on the main thread, later or at once, with the token, or none when nobody is signed in or the
    // token cannot be had. Never fails otherwise; the caller guards its own lifetime.
    virtual void idToken(Answer answer) = 0;
};

} // namespace tavrelo
