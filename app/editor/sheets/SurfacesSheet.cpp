#include "sheets/SurfacesSheet.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "catalog/RoomKinds.hpp"
#include "core/Localization.hpp"
#include "document/Project.hpp"
#include "geometry/RoomDetection.hpp"
#include "library/PaintedButton.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("SurfacesSheet", text); }

QString kindName(const Level& level, const Room& room, const std::string& language) {
    const auto label = labelInRoom(level, room);
    if (!label) return {};
    const auto kind = RoomKinds::kind(label->kind);
    if (!kind) return {};
    return QString::fromStdString(Localization::localizedName(kind->names, language).value_or(kind->id));
}

QLabel* textLabel(const QString& text, TextStyle style, const ThemeColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(textFont(style));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.resolved());
    label->setPalette(palette);
    return label;
}

} // namespace

SurfaceTable surfaceTable(const Project& project, const std::string& language) {
    SurfaceTable table;
    double total = 0;
    for (const Level& level : project.levels) {
        SurfaceTable::Section section;
        section.header = QString::fromStdString(level.name);
        const std::vector<Room> found = rooms(level);
        double levelTotal = 0;
        for (const Room& room : found) {
            const QString name = room.name && !room.name->empty() ? QString::fromStdString(*room.name) : tr("Pièce");
            section.rows.push_back({name, kindName(level, room, language), formatSquareMeters(room.area)});
            levelTotal += room.area;
        }
        if (found.empty()) section.empty = tr("Aucune pièce fermée.");
        section.footer = tr("Total du niveau") + QStringLiteral(" : ") + formatSquareMeters(levelTotal);
        total += levelTotal;
        table.sections.push_back(std::move(section));
    }
    if (!project.zones.empty()) {
        SurfaceTable::Section outdoor;
        outdoor.header = tr("Extérieur");
        for (const OutdoorZone& zone : project.zones)
            outdoor.rows.push_back({displayName(zone.kind), {}, formatSquareMeters(zone.area())});
        table.sections.push_back(std::move(outdoor));
    }
    SurfaceTable::Section sum;
    sum.rows.push_back({tr("Surface totale"), {}, formatSquareMeters(total)});
    sum.footer = tr("Surface totale des pièces, mesurée dans l'axe des murs. L'extérieur n'y est pas compté.");
    table.sections.push_back(std::move(sum));
    return table;
}

SurfacesSheet::SurfacesSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("SurfacesSheet", "Tableau des surfaces"), new QWidget, dismiss, parent), store_(store),
      dismiss_(std::move(dismiss)) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    page_ = new QWidget;
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(2);
    scroll->setWidget(page_);
    page_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* screen = new QVBoxLayout(shownScreen());
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(scroll);
    connect(&store_, &EditorStore::projectChanged, this, &SurfacesSheet::refresh);
    refresh();
}

void SurfacesSheet::refresh() {
    shown_ = surfaceTable(store_.project(), store_.catalogLanguageCode());
    auto* column = static_cast<QVBoxLayout*>(page_->layout());
    clearLayoutLater(column);
    for (size_t index = 0; index < shown_.sections.size(); ++index) {
        const SurfaceTable::Section& section = shown_.sections[index];
        const bool totalSection = index + 1 == shown_.sections.size();
        if (!section.header.isEmpty()) {
            QLabel* header = textLabel(section.header, TextStyle::footnote, Theme::inkSecondary(), page_);
            header->setContentsMargins(4, 14, 4, 4);
            column->addWidget(header);
        } else {
            column->addSpacing(14);
        }
        if (!section.empty.isEmpty())
            column->addWidget(textLabel(section.empty, TextStyle::body, Theme::inkSecondary(), page_));
        for (const SurfaceTable::Row& row : section.rows) {
            auto* line = new QWidget(page_);
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, Theme::surface().resolved());
            line->setPalette(palette);
            auto* rowLayout = new QHBoxLayout(line);
            rowLayout->setContentsMargins(14, 8, 14, 8);
            auto* words = new QVBoxLayout;
            words->setSpacing(1);
            const TextStyle style = totalSection ? TextStyle::headline : TextStyle::body;
            words->addWidget(textLabel(row.title, style, Theme::ink(), line));
            if (!row.subtitle.isEmpty())
                words->addWidget(textLabel(row.subtitle, TextStyle::caption, Theme::inkSecondary(), line));
            rowLayout->addLayout(words, 1);
            QLabel* value = textLabel(row.value, style, totalSection ? Theme::ink() : Theme::inkSecondary(), line);
            value->setWordWrap(false);
            rowLayout->addWidget(value);
            if (totalSection) line->setObjectName(QStringLiteral("surface-totale"));
            column->addWidget(line);
        }
        if (!section.footer.isEmpty()) {
            QLabel* footer = textLabel(section.footer, TextStyle::footnote, Theme::inkSecondary(), page_);
            footer->setContentsMargins(4, 4, 4, 0);
            column->addWidget(footer);
        }
    }
    column->addStretch(1);
}

} // namespace tavrelo
