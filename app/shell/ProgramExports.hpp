#pragma once
// The launch tasks' exports over the export library's documents: the site plan, the permit drawings, the
// situation map and the notice, and the construction or clip video.

#include "AutomationExports.hpp"

namespace tavrelo {

class Analytics;

class ProgramExports final : public AutomationExports {
public:
    // The store gives the display options and catalogue the plans are drawn with; analytics logs each export.
    ProgramExports(EditorStore& store, Analytics& analytics);

    MadeFile planPDF(const Project& project, const PermitPiece& piece) override;
    MadeFile permitDrawingsPDF(const Project& project, const PermitPiece& piece,
                               const std::vector<DrawingView>& views) override;
    void situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) override;
    MadeFile textPDF(const PermitPiece& piece, const std::string& heading, const std::string& body) override;
    void constructionVideo(EditorStore& store, const Clip& clip, int frameHeight, std::optional<double> seconds,
                           Done done) override;

private:
    EditorStore& store_;
    Analytics& analytics_;
};

} // namespace tavrelo
