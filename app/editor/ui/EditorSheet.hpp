#pragma once
// The sheets the editor window can show; each raw value is its case name and the sheet dialog's object name.

#include <array>
#include <optional>
#include <string_view>

#include "core/Enum.hpp"

namespace tavrelo {

enum class EditorSheet {
    account,
    catalog,
    openings,
    levels,
    display,
    reference,
    surfaces,
    exportSheet, // raw value "export" (a keyword in C++)
    elevation,
    outdoor,
    garden,
    assistant,
    permit,
    add,
    people
};

template <> struct EnumTraits<EditorSheet> {
    static constexpr std::array<std::string_view, 15> names{"account",   "catalog",   "openings", "levels",
                                                            "display",   "reference", "surfaces", "export",
                                                            "elevation", "outdoor",   "garden",   "assistant",
                                                            "permit",    "add",       "people"};
};

// The case whose raw value is exactly the text (case-sensitive), or none.
inline std::optional<EditorSheet> parseEditorSheet(std::string_view text) { return parseEnum<EditorSheet>(text); }

} // namespace tavrelo
