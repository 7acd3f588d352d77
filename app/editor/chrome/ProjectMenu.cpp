#include "chrome/ProjectMenu.hpp"

#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "chrome/ChromeHost.hpp"
#include "store/EditorStore.hpp"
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
    auto* menu = new QMenu(this);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ProjectMenu::rebuild);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.06)));
    shadow->setBlurRadius(5);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    rebuild();
}

void ProjectMenu::rebuild() {
    QMenu* entries = menu();
    entries->clear();
    const QColor ink = Theme::ink().resolved();
    auto entry = [&](const QString& text, const char* symbol, std::function<void()> action) {
        QAction* item = entries->addAction(symbolIcon(symbol, ink, 16), text);
        item->setProperty("symbol", QString::fromLatin1(symbol));
        connect(item, &QAction::triggered, this, std::move(action));
    };
    auto sheetEntry = [&](const QString& text, const char* symbol, EditorSheet sheet) {
        entry(text, symbol, [this, sheet] { host_.setSheet(sheet); });
    };
    entry(tr("Renommer le projet"), "pencil", [this] { showRenamePrompt(store_, host_); });
    entries->addSeparator();
    sheetEntry(tr("Assistant IA"), "sparkles", EditorSheet::assistant);
    sheetEntry(tr("Étages et toit"), "square.3.layers.3d", EditorSheet::levels);
    sheetEntry(tr("Plan de référence"), "photo", EditorSheet::reference);
    sheetEntry(tr("Affichage et aimant"), "eye", EditorSheet::display);
    sheetEntry(tr("Tableau des surfaces"), "tablecells", EditorSheet::surfaces);
    if (host_.permitFeatures()) {
        sheetEntry(tr("Dossier d'urbanisme"), "doc.text.magnifyingglass", EditorSheet::permit);
    }
    entries->addSeparator();
    sheetEntry(tr("Exporter et partager"), "square.and.arrow.up", EditorSheet::exportSheet);
}

QSize ProjectMenu::sizeHint() const { return {SquareButton::side, SquareButton::side}; }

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
    Prompt prompt;
    prompt.title = ProjectMenu::tr("Nom du projet");
    prompt.isNumber = false;
    prompt.apply = [&store](const QString& text) {
        readText(text, [&store](const QString& name) { store.renameCurrentProject(name.toStdString()); });
    };
    host.setPrompt(std::move(prompt));
}

} // namespace tavrelo
