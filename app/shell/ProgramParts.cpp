/*
 * Fills the root view's seats with the program's real views. It starts from placeholders and
 * replaces each seat with a maker, a lambda the root view can call later with itself and a parent.
 * The makers wire widgets together through signals: the root's layout changes reach the bar, plan
 * and panel, and the panel's cover reaches the plan. Sheets open one another by setting the root's
 * sheet. The store and the services' objects are captured by reference and must outlive the views.
 */
#include "ProgramParts.hpp"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPushButton>

#include "AccountServices.hpp"
#include "AccountSheet.hpp"
#include "AccountStore.hpp"
#include "AssistantSheet.hpp"
#include "PermitSheet.hpp"
#include "export/ClipVideo.hpp"
#include "export/ExportSheet.hpp"
#include "export/Photo.hpp"
#include "export/PhotoPreview.hpp"
#include "chrome/BottomPanel.hpp"
#include "chrome/ToolPalette.hpp"
#include "chrome/WallLengthPrompt.hpp"
#include "plan/Editor2DView.hpp"
#include "chrome/TopBar.hpp"
#include "library/AIActivityView.hpp"
#include "library/AddSheet.hpp"
#include "library/CatalogSheet.hpp"
#include "library/ProjectsView.hpp"
#include "sheets/DisplaySheet.hpp"
#include "sheets/ElevationSheet.hpp"
#include "sheets/LevelsSheet.hpp"
#include "sheets/OpeningsSheet.hpp"
#include "sheets/OutdoorSheet.hpp"
#include "sheets/ReferenceSheet.hpp"
#include "sheets/SurfacesSheet.hpp"
#include "store/EditorStore.hpp"
#include "ui/SheetChrome.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {
namespace {

// Finds out by really creating a context, which is destroyed at once; only the answer is kept. The
// static runs the trial on the first call alone, so the application object must exist by then.
bool openGLAvailable() {
    static const bool available = [] {
        QOpenGLContext context;
        // The platform name is tested first, so on the off-screen platform no context creation is
        // attempted.
        return QGuiApplication::platformName() != QLatin1String("offscreen") && context.create();
    }();
    return available;
}

} // namespace

RootViewParts programParts(EditorStore& store, const ProgramServices& services) {
    // Starting from placeholders means a seat that gets no maker below still has something to
    // show, as the 3D one does without OpenGL.
    RootViewParts parts = RootViewParts::placeholders();

    // --- The project library ------------------------------------------------------------------------------
    // The services are copied into each maker (they hold references only): the value handed in goes soon.
    parts.library = [&store, services](RootView& root, QWidget* parent) -> QWidget* {
        ProjectsView::Seams seams;
        seams.onAccount = [&root] { root.setSheet(EditorSheet::account); };
        seams.openAssistant = [&root] { root.setSheet(EditorSheet::assistant); };
        auto* library = new ProjectsView(store, std::move(seams), parent);
        // Sets the state once by hand, because the connection below only reports later changes of
        // user.
        library->setSignedIn(services.account.user().has_value());
        // The library is the connection's context object, so Qt drops the connection when the
        // widget is destroyed and the lambda never touches a dead pointer. The account is captured
        // as a reference to the store itself, not to the copied services struct.
        QObject::connect(&services.account, &AccountStore::userChanged, library,
                         [library, &account = services.account] { library->setSignedIn(account.user().has_value()); });
        return library;
    };

    // --- The top bar --------------------------------------------------------------------------------------
    parts.topBar = [&store](RootView& root, QWidget* parent) -> QWidget* {
        auto* bar = new TopBar(store, root, parent);
        QObject::connect(&root, &RootView::layoutChanged, bar, &TopBar::hostLayoutChanged);
        return bar;
    };

    // --- The plan view ------------------------------------------------------------------------------------
    parts.plan = [&store](RootView& root, QWidget* parent) -> QWidget* {
        // The inset passed here is the layout's value at creation, for example 150 when the
        // content is at least 560 high and 0 below that. The connection that follows keeps it up
        // to date when the window changes.
        auto* plan = new Editor2DView(
            store, [&store, &root] { showWallLengthPrompt(store, root); }, root.layout().bottomInset,
            [&root] { root.setSheet(EditorSheet::levels); }, parent);
        QObject::connect(&root, &RootView::layoutChanged, plan,
                         [plan, &root] { plan->setBottomInset(root.layout().bottomInset); });
        return plan;
    };

    // --- The 3D view --------------------------------------------------------------------------------------
    // Where no OpenGL context can be made (a display without it, the off-screen platform) the pane stays empty.
    if (openGLAvailable()) {
        // The test runs while the parts are made, not when the pane is built, so the choice
        // between the real view and the placeholder is fixed from then on.
        parts.model3D = [&store](RootView&, QWidget* parent) -> QWidget* {
            // The renders live as long as the program; the view keeps plain pointers to them.
            static ExportPhotoRenderer photos;
            static ExportPhotoPreviewFactory previews;
            static ExportVideoRenderer videos;
            static ExportConstructionVideoExporter constructionVideos;
            auto* view = new Model3DView(store, parent);
            // The order in the braces is photos, videos, construction videos, previews, which
            // differs from the order of the declarations above.
            view->setMediaRenderers({&photos, &videos, &constructionVideos, &previews});
            return view;
        };
    }

    // --- The tool strip -----------------------------------------------------------------------------------
    parts.toolStrip = [&store](RootView& root, QWidget* parent) -> QWidget* {
        return new ToolStrip(store, root, parent);
    };

    // --- The bottom panel over the main row ---------------------------------------------------------------
    parts.bottomPanel = [&store](RootView& root, QWidget* parent) -> QWidget* {
        auto* panel = new BottomPanel(store, root, parent);
        QObject::connect(&root, &RootView::layoutChanged, panel, &BottomPanel::hostLayoutChanged);
        // The plan, made before the panel, keeps its corner controls clear of the card.
        if (auto* plan = qobject_cast<Editor2DView*>(root.planView())) {
            // The cast gives null when the plan seat holds another widget, such as a placeholder,
            // and the link is then skipped. The cover is also set once by hand, since the signal
            // tells only of changes after the connection.
            QObject::connect(panel, &BottomPanel::coverChanged, plan, &Editor2DView::setCover);
            plan->setCover(panel->cover());
        }
        return panel;
    };

    // --- The assistant's progress card ----------------------------------------------------------------------
    parts.activityCard = [&store](RootView& root, QWidget* parent) -> QWidget* {
        return new AIActivityView(store, [&root] { root.setSheet(EditorSheet::assistant); }, parent);
    };

    // --- The sheets: one case each; nullptr opens the empty chrome -----------------------------------------
    // The services by value: the caller's struct of references lives only while it makes the parts.
    parts.sheetContent = [&store, services](EditorSheet sheet, RootView& root) -> QWidget* {
        // An empty optional means no sheet. The lambda holds the root by reference and is copied
        // into the sheets that take it, so the root must outlive them.
        const auto close = [&root] { root.setSheet(std::nullopt); };
        switch (sheet) {
        case EditorSheet::account:
            // The web site root is worked out from the settings each time the sheet opens, not
            // once at start.
            return new AccountSheet({services.account, store, services.identity, services.browser,
                                     AccountServices::webSiteRoot(services.settings)},
                                    close);
        case EditorSheet::catalog:
            return new CatalogSheet(store, "salon", close);
        case EditorSheet::openings:
            return new OpeningsSheet(store, close);
        case EditorSheet::levels:
            return new LevelsSheet(store, close);
        case EditorSheet::display:
            return new DisplaySheet(store, close);
        case EditorSheet::reference:
            return new ReferenceSheet(store, close);
        case EditorSheet::surfaces:
            return new SurfacesSheet(store, close);
        case EditorSheet::exportSheet:
            return new ExportSheet(store, services.account);
        case EditorSheet::elevation:
            return new ElevationSheet(store, close);
        case EditorSheet::outdoor:
            // The outdoor sheet leads on to the garden one by replacing itself as the root's
            // sheet, instead of opening a second sheet on top.
            return new OutdoorSheet(store, [&root] { root.setSheet(EditorSheet::garden); }, close);
        case EditorSheet::garden:
            // The same class as the catalogue case, given another starting key; the people case
            // does likewise.
            return new CatalogSheet(store, "arbres", close);
        case EditorSheet::assistant:
            // Whether the assistant is entered from the library or the editor is read from the
            // store when the sheet is made, so it reflects the screen shown at that moment.
            return makeAssistantSheet(store, services.account, root.arguments(), close,
                                      [&root] { root.setSheet(EditorSheet::account); },
                                      store.showsLibrary() ? AssistantEntry::library : AssistantEntry::editor);
        case EditorSheet::permit:
            return new PermitSheet(store, services.account);
        case EditorSheet::add: {
            // The add sheet has no title bar of its own: its chrome shows neither a title nor "Fermer".
            auto* content = new AddSheet(store, [&root](std::optional<EditorSheet> next) { root.setSheet(next); });
            // The chrome still receives the close action although its button is hidden just after,
            // and the frame, not the bare content, is what the root gets.
            auto* frame = new SheetChrome(QString(), content, close);
            frame->closeButton()->hide();
            return frame;
        }
        case EditorSheet::people:
            return new CatalogSheet(store, "personnages", close);
        }
        // Reached only by a value with no case above, as each case returns.
        return nullptr;
    };
    return parts;
}

} // namespace tavrelo
