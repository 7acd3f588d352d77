#pragma once
// The French texts of the permit rules' values: the kinds of works, the procedures, and each document's title
// and status.

#include <QString>

#include "document/PermitFile.hpp"
#include "permit/PermitPiece.hpp"

namespace tavrelo {

QString workKindLabel(WorkKind kind);
QString procedureTitle(Procedure procedure);
QString pieceTitle(PermitPiece::Content content);
QString pieceStatus(PermitPiece::Content content);
// The status line of a row: the status, after "Selon le cas · " for a piece needed only in some cases.
QString pieceStatusLine(const PermitPiece& piece);

} // namespace tavrelo
