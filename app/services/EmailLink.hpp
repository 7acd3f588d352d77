#pragma once
// E-mail sign-in links: mode "signIn" and an oobCode in the link's query, or in the query of the link nested in
// its "link" parameter (how the service's own pages forward it).

#include <optional>

#include <QString>

namespace tavrelo::EmailLink {

// The link's one-time code, when the text is a sign-in link.
std::optional<QString> oobCode(const QString& link);

} // namespace tavrelo::EmailLink
