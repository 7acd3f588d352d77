/*
 * Draws the project button, fills its menu and places it on the screen. Opening goes through two
 * stages: aboutToShow rebuilds the entries, then the event filter catches the menu's Show event
 * and moves it according to its size. The entries hand a sheet or a prompt to the host, and a
 * rename reaches the store once its prompt is answered. The button keeps references to the store
 * and the host, so both must outlive it.
 */
#include "chrome/ProjectMenu.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "chrome/ChromeHost.hpp"
#include "store/EditorStore.hpp"
#include "ui/KeptOnScreen.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

ProjectMenu::ProjectMenu(EditorStore& store, ChromeHost& host, QWidget* parent)
    : QToolButton(parent), store_(store), host_(host) {
    setObjectName(QStringLiteral("menu-projet"));
    setAccessibleName(tr("Menu du projet"));
    setProperty("symbol", QStringLiteral("ellipsis"));
    setFixedSize(SquareButton::side, SquareButton::side);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    // QToolButton::setMenu does not take ownership; the menu is destroyed with the button because
    // it is its child.
    auto* menu = new QMenu(this);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ProjectMenu::rebuild);
    // The tool button would open the menu from its leading edge, past the window's trailing edge; the menu is
    // placed again once its size is known, just before it shows.
    menu->installEventFilter(this);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.06)));
    shadow->setBlurRadius(5);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    // Fills the menu once now, so that its entries exist before the first opening.
    rebuild();
}

void ProjectMenu::rebuild() {
    QMenu* entries = menu();
    // clear() deletes the actions the menu owns, and their connections go with them, so repeated
    // rebuilds leave no duplicate entries.
    entries->clear();
    // Resolved on each rebuild, so the icons take the ink colour of the moment.
    const QColor ink = Theme::ink().resolved();
    auto entry = [&](const QString& text, const char* symbol, std::function<void()> action) {
        QAction* item = entries->addAction(symbolIcon(symbol, ink, 16), text);
        // Keeps the symbol's name on the action, as the icon alone does not tell which symbol it
        // was made from.
        item->setProperty("symbol", QString::fromLatin1(symbol));
        connect(item, &QAction::triggered, this, std::move(action));
    };
    auto sheetEntry = [&](const QString& text, const char* symbol, EditorSheet sheet) {
        // The sheet is captured by value because the action outlives this call.
        entry(text, symbol, [this, sheet] { host_.setSheet(sheet); });
    };
    entry(tr("Renommer le projet"), "pencil", [this] { showRenamePrompt(store_, host_); });
    entries->addSeparator();
    sheetEntry(tr("Assistant IA"), "sparkles", EditorSheet::assistant);
    sheetEntry(tr("Étages et toit"), "square.3.layers.3d", EditorSheet::levels);
    sheetEntry(tr("Plan de référence"), "photo", EditorSheet::reference);
    sheetEntry(tr("Affichage et aimant"), "eye", EditorSheet::display);
    sheetEntry(tr("Tableau des surfaces"), "tablecells", EditorSheet::surfaces);
    // Asked on each rebuild, so a change in the host shows at the next opening.
    if (host_.permitFeatures()) {
        sheetEntry(tr("Dossier d'urbanisme"), "doc.text.magnifyingglass", EditorSheet::permit);
    }
    entries->addSeparator();
    sheetEntry(tr("Exporter et partager"), "square.and.arrow.up", EditorSheet::exportSheet);
}

QSize ProjectMenu::sizeHint() const { return {SquareButton::side, SquareButton::side}; }

bool ProjectMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu() && event->type() == QEvent::Show) {
        // The menu is a window of its own and is moved in global coordinates, so the button's
        // rectangle is converted to them.
        const QRect button(mapToGlobal(QPoint(0, 0)), size());
        const QScreen* shown = screen();
        // Without a screen, the area falls back to a rectangle of the menu's size at the button's
        // top left corner.
        const QRect available = shown ? shown->availableGeometry() : QRect(button.topLeft(), menu()->size());
        menu()->move(projectMenuPosition(button, menu()->size(), available));
    }
    // The Show event is passed on after the move, so the menu still opens normally.
    return QToolButton::eventFilter(watched, event);
}

// For a 40 × 40 button at (900, 20), a 200 × 300 menu and an area of 1000 × 800 at the origin, the
// room below is 799 - 59 = 740, so the menu goes below, at x = 939 + 1 - 200 = 740 and y = 60. The
// + 1 is needed because QRect::right() and bottom() give the last pixel inside the rectangle.
QPoint projectMenuPosition(const QRect& button, const QSize& menu, const QRect& available) {
    const int roomBelow = available.bottom() - button.bottom();
    const int roomAbove = button.top() - available.top();
    // A menu that fits below goes there even when there is more room above. It goes above if it
    // does not fit below and the room above is strictly larger.
    const bool below = menu.height() <= roomBelow || roomBelow >= roomAbove;
    const QPoint place(button.right() + 1 - menu.width(),
                       below ? button.bottom() + 1 : button.top() - menu.height());
    return keptInside(place, menu, available);
}

// The base class is not called, so neither the style's button frame nor its menu arrow is drawn.
void ProjectMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, SquareButton::side, SquareButton::side);
    QPainterPath tile;
    tile.addRoundedRect(square, 13, 13);
    painter.fillPath(tile, Theme::surface().resolved());
    drawSymbol(painter, square, "ellipsis", Theme::ink().resolved(), 15, TextWeight::semibold);
}

void showRenamePrompt(EditorStore& store, ChromeHost& host) {
    host.setPromptText(QString::fromStdString(store.project().name));
    // The answer comes after this function has returned, so it renames the project that is current
    // by then.
    host.setPrompt(textPrompt(ProjectMenu::tr("Nom du projet"), [&store](const QString& name) {
        store.renameCurrentProject(name.toStdString());
    }));
}

} // namespace tavrelo
