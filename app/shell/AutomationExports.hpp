#pragma once
// The document and video exports the launch tasks run, behind one interface: the export library implements it
// over its functions, and until it does the shell hands over NoAutomationExports, which makes no file. Each
// call returns where it wrote its file (in the exports folder), or none when it wrote none.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrelo {

class EditorStore;
struct Clip;
struct Project;

// One piece of the permit file: its code ("PCMI2") and title ("Plan de masse"); its PDF is named
// code, " - ", title, ".pdf".
struct PermitPiece {
    std::string code;
    std::string title;
    std::string fileName() const { return code + " - " + title + ".pdf"; }
};

enum class DrawingView { northFacade, eastFacade, southFacade, westFacade, roofPlan, eastWestSection };

class AutomationExports {
public:
    using MadeFile = std::optional<std::filesystem::path>;
    using Done = std::function<void(MadeFile)>;

    virtual ~AutomationExports() = default;

    virtual MadeFile planPDF(const Project& project, const PermitPiece& piece) = 0;
    virtual MadeFile permitDrawingsPDF(const Project& project, const PermitPiece& piece,
                                       const std::vector<DrawingView>& views) = 0;
    // Geocodes the address and draws its map; answers later, on the main thread.
    virtual void situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) = 0;
    virtual MadeFile textPDF(const PermitPiece& piece, const std::string& heading,
                             const std::string& body) = 0;
    // Renders the clip (no length: the clip's own); answers later, on the main thread.
    virtual void constructionVideo(EditorStore& store, const Clip& clip, int frameHeight,
                                   std::optional<double> seconds, Done done) = 0;
};

// Makes nothing: every call answers none at once.
class NoAutomationExports final : public AutomationExports {
public:
    MadeFile planPDF(const Project&, const PermitPiece&) override { return std::nullopt; }
    MadeFile permitDrawingsPDF(const Project&, const PermitPiece&, const std::vector<DrawingView>&) override {
        return std::nullopt;
    }
    void situationMapPDF(const PermitPiece&, const std::string&, Done done) override { done(std::nullopt); }
    MadeFile textPDF(const PermitPiece&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void constructionVideo(EditorStore&, const Clip&, int, std::optional<double>, Done done) override {
        done(std::nullopt);
    }
};

} // namespace tavrelo
