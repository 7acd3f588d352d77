#include "ProgramParts.hpp"

#include "AccountServices.hpp"
#include "AccountSheet.hpp"
#include "chrome/BottomPanel.hpp"
#include "chrome/ToolPalette.hpp"
#include "chrome/TopBar.hpp"
#include "store/EditorStore.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {

RootViewParts programParts(EditorStore& store, const ProgramServices& services) {
    RootViewParts parts = RootViewParts::placeholders();

    // --- The project library ------------------------------------------------------------------------------
    // (placeholder)

    // --- The top bar --------------------------------------------------------------------------------------
    parts.topBar = [&store](RootView& root, QWidget* parent) -> QWidget* {
        auto* bar = new TopBar(store, root, parent);
        QObject::connect(&root, &RootView::layoutChanged, bar, &TopBar::hostLayoutChanged);
        return bar;
    };

    // --- The plan view ------------------------------------------------------------------------------------
    // (placeholder: the plan painted in a rounded pane)

    // --- The 3D view --------------------------------------------------------------------------------------
    parts.model3D = [&store](RootView&, QWidget* parent) -> QWidget* { return new Model3DView(store, parent); };

    // --- The tool strip -----------------------------------------------------------------------------------
    parts.toolStrip = [&store](RootView& root, QWidget* parent) -> QWidget* {
        return new ToolStrip(store, root, parent);
    };

    // --- The bottom panel over the main row ---------------------------------------------------------------
    parts.bottomPanel = [&store](RootView& root, QWidget* parent) -> QWidget* {
        auto* panel = new BottomPanel(store, root, parent);
        QObject::connect(&root, &RootView::layoutChanged, panel, &BottomPanel::hostLayoutChanged);
        return panel;
    };

    // --- The assistant's progress card ----------------------------------------------------------------------
    // (none yet)

    // --- The sheets: one case each; nullptr opens the empty chrome -----------------------------------------
    parts.sheetContent = [&store, services](EditorSheet sheet, RootView& root) -> QWidget* {
        switch (sheet) {
        case EditorSheet::account:
            return new AccountSheet({services.account, store, services.identity, services.browser,
                                     AccountServices::webSiteRoot(services.settings)},
                                    [&root] { root.setSheet(std::nullopt); });
        case EditorSheet::catalog:
            return nullptr;
        case EditorSheet::openings:
            return nullptr;
        case EditorSheet::levels:
            return nullptr;
        case EditorSheet::display:
            return nullptr;
        case EditorSheet::reference:
            return nullptr;
        case EditorSheet::surfaces:
            return nullptr;
        case EditorSheet::exportSheet:
            return nullptr;
        case EditorSheet::elevation:
            return nullptr;
        case EditorSheet::outdoor:
            return nullptr;
        case EditorSheet::garden:
            return nullptr;
        case EditorSheet::assistant:
            return nullptr;
        case EditorSheet::permit:
            return nullptr;
        case EditorSheet::add:
            return nullptr;
        case EditorSheet::people:
            return nullptr;
        }
        return nullptr;
    };
    return parts;
}

} // namespace tavrelo
