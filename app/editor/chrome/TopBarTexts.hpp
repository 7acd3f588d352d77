#pragma once
// The lines of the editor's top bar, made from the project and its current storey alone: the project's name,
// and the counters of the storey with their accessibility texts. Stored names are cut to what a line can
// show.

#include <string>

#include <QString>

#include "document/Level.hpp"

namespace tavrelo {

// The storey's name, its rooms' total area and their count, e.g. "Rez-de-chaussée · 84,0 m² · 6 pièces".
QString countersText(const QString& levelName, double area, int rooms);
// Its accessibility label: "Murs : 12 · Pièces : 6".
QString countersLabel(int walls, int rooms);

struct TopBarTexts {
    QString name;                // the project's name
    QString counters;            // countersText of the storey
    QString countersLabel;       // countersLabel of the storey
    QString countersDescription; // the storey's name and its rooms' area
};

TopBarTexts topBarTexts(const std::string& projectName, const Level& level);

} // namespace tavrelo
