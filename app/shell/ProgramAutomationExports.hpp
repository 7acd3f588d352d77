#pragma once
// The launch tasks' document and video exports, made by the export library's functions: the site plan, the
// drawings rendered from the 3D scene, the situation map from the program's map providers, the notice and the
// construction or clip video.

#include <memory>

#include "AutomationExports.hpp"

class QObject;

namespace tavrelo {

namespace Export {
enum class DrawingView;
}

// The export library's drawing of a launch task's view (north facade … east-west section, in that order).
Export::DrawingView exportDrawingView(DrawingView view);

class ProgramAutomationExports final : public AutomationExports {
public:
    explicit ProgramAutomationExports(EditorStore& store);
    ~ProgramAutomationExports() override;

    MadeFile planPDF(const Project& project, const PermitPiece& piece) override;
    MadeFile permitDrawingsPDF(const Project& project, const PermitPiece& piece,
                               const std::vector<DrawingView>& views) override;
    void situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) override;
    MadeFile textPDF(const PermitPiece& piece, const std::string& heading, const std::string& body) override;
    void constructionVideo(EditorStore& store, const Clip& clip, int frameHeight, std::optional<double> seconds,
                           Done done) override;

private:
    EditorStore& store_;
    // Answers still on their way when the exports go are dropped with it.
    std::unique_ptr<QObject> context_;
};

} // namespace tavrelo
