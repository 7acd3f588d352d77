#pragma once
// The documents a planning file must contain, by procedure and kind of works.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enum.hpp"
#include "document/PermitFile.hpp"

namespace tavrelo {

struct PermitPiece {
    enum class Content {
        situation,
        sitePlan,
        section,
        notice,
        facades,
        appearance,
        insertion,
        nearPhoto,
        farPhoto,
    };

    std::string code; // the official code: "PCMI1"... for a permit, "DP1"... for a declaration
    Content content = Content::situation;
    bool isAlwaysRequired = true; // false: the file needs it only in some cases

    // The documents in display order; none when no formality is needed.
    static std::vector<PermitPiece> list(Procedure procedure, WorkKind kind);

    friend bool operator==(const PermitPiece&, const PermitPiece&) = default;
};

template <> struct EnumTraits<PermitPiece::Content> {
    static constexpr std::array<std::string_view, 9> names{"situation", "sitePlan",  "section",
                                                           "notice",    "facades",   "appearance",
                                                           "insertion", "nearPhoto", "farPhoto"};
};

inline std::optional<PermitPiece::Content> parsePermitPieceContent(std::string_view text) {
    return parseEnum<PermitPiece::Content>(text);
}

} // namespace tavrelo
