#include "permit/PermitPiece.hpp"

namespace tavrelo {

namespace {

using Content = PermitPiece::Content;

std::vector<PermitPiece> permitPieces() {
    return {
        {"PCMI1", Content::situation, true}, {"PCMI2", Content::sitePlan, true},
        {"PCMI3", Content::section, true},   {"PCMI4", Content::notice, true},
        {"PCMI5", Content::facades, true},   {"PCMI6", Content::insertion, true},
        {"PCMI7", Content::nearPhoto, true}, {"PCMI8", Content::farPhoto, true},
    };
}

// A declaration asks for the drawings that show what the works change: a facade change moves nothing on the
// site plan, a pool or a fence has no facade, a pool needs its section and a fence its appearance.
std::vector<PermitPiece> declarationPieces(WorkKind kind) {
    const bool pool = kind == WorkKind::pool;
    const bool fence = kind == WorkKind::fence;
    return {
        {"DP1", Content::situation, true},
        {"DP2", Content::sitePlan, kind != WorkKind::facade},
        {"DP3", Content::section, pool},
        {"DP4", Content::facades, !pool && !fence},
        {"DP5", Content::appearance, fence},
        {"DP6", Content::insertion, false},
        {"DP7", Content::nearPhoto, false},
        {"DP8", Content::farPhoto, false},
    };
}

} // namespace

std::vector<PermitPiece> PermitPiece::list(Procedure procedure, WorkKind kind) {
    switch (procedure) {
    case Procedure::none: return {};
    case Procedure::declaration: return declarationPieces(kind);
    case Procedure::permit: return permitPieces();
    }
    return {};
}

} // namespace tavrelo
