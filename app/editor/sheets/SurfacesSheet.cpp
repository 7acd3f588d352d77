/*
 * Turns a project into a table of ready texts and shows that table in labels. A change of the
 * project leads to refresh(), which computes a new table and compares its shape with the one
 * shown; then either the labels in place get the new texts or the whole column is made again.
 * shown_ and labels_ run in parallel, section by section and row by row, and that match is what
 * lets texts be written without looking up widgets.
 */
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
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"
#include "ui/PlainText.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/ShownText.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// Gives the free functions here the class's translation context, which they would not have by
// themselves.
QString tr(const char* text) { return QCoreApplication::translate("SurfacesSheet", text); }

// Empty when the room holds no label or the label's kind is unknown; the row then has no second
// line. A kind without a name in this language shows its id.
QString kindName(const Level& level, const Room& room, const std::string& language) {
    const auto label = labelInRoom(level, room);
    if (!label) return {};
    const auto kind = RoomKinds::kind(label->kind);
    if (!kind) return {};
    return QString::fromStdString(Localization::localizedName(kind->names, language).value_or(kind->id));
}

QLabel* textLabel(const QString& text, TextStyle style, const ThemeColor& color, QWidget* parent) {
    // Room and storey names as they are written.
    QLabel* label = plainLabel(text, parent);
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
        section.header = shownText(level.name);
        const std::vector<Room> found = rooms(level);
        double levelTotal = 0;
        for (const Room& room : found) {
            // A name that is set but empty counts as no name.
            const QString name = room.name && !room.name->empty() ? shownText(*room.name) : tr("Pièce");
            section.rows.push_back({name, kindName(level, room, language), formatSquareMeters(room.area)});
            // Adds the exact area, not the shown one, so totals do not gather rounding errors: two
            // rooms of 10.04 m² each show 10,0 and together 20,1.
            levelTotal += room.area;
        }
        if (found.empty()) section.empty = tr("Aucune pièce fermée.");
        section.footer = tr("Total du niveau") + QStringLiteral(" : ") + formatSquareMeters(levelTotal);
        total += levelTotal;
        table.sections.push_back(std::move(section));
    }
    // The zones' areas are shown but never added to total.
    if (!project.zones.empty()) {
        SurfaceTable::Section outdoor;
        outdoor.header = tr("Extérieur");
        for (const OutdoorZone& zone : project.zones)
            outdoor.rows.push_back({displayName(zone.kind), {}, formatSquareMeters(zone.area())});
        table.sections.push_back(std::move(outdoor));
    }
    // The total has to stay the last section, since rebuild() knows it by its position.
    SurfaceTable::Section sum;
    sum.rows.push_back({tr("Surface totale"), {}, formatSquareMeters(total)});
    sum.footer = tr("Surface totale des pièces, mesurée dans l'axe des murs. L'extérieur n'y est pas compté.");
    table.sections.push_back(std::move(sum));
    return table;
}

// The base class is initialised first and gets a copy of dismiss, so moving it into dismiss_
// afterwards is in order.
SurfacesSheet::SurfacesSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("SurfacesSheet", "Tableau des surfaces"), new QWidget, dismiss, parent), store_(store),
      dismiss_(std::move(dismiss)) {
    // Kept before the first refresh, which fills this page. The layout's parent widget is the page
    // inside the scroll area.
    page_ = scrollingForm(*this, {16, 8, 16, 16}, 2)->parentWidget();
    connect(&store_, &EditorStore::projectChanged, this, &SurfacesSheet::refresh);
    refresh();
}

void SurfacesSheet::refresh() {
    SurfaceTable table = surfaceTable(store_.project(), store_.catalogLanguageCode());
    // Asked before shown_ is replaced, because sameShape compares with the old table. On the first
    // call there are no labels yet and the column has to be built.
    const bool reuse = !labels_.empty() && sameShape(table);
    shown_ = std::move(table);
    if (reuse) fill();
    else rebuild();
}

// Compares which texts are empty, not what they say, because a label exists only where its text
// was not empty. A renamed room keeps the shape; a room that gains a kind gets a subtitle and
// breaks it.
bool SurfacesSheet::sameShape(const SurfaceTable& table) const {
    // Comes first so that the indexes below are valid in both tables.
    if (table.sections.size() != shown_.sections.size()) return false;
    for (size_t index = 0; index < table.sections.size(); ++index) {
        const auto& next = table.sections[index];
        const auto& now = shown_.sections[index];
        if (next.rows.size() != now.rows.size() || next.header.isEmpty() != now.header.isEmpty() ||
            next.empty.isEmpty() != now.empty.isEmpty() || next.footer.isEmpty() != now.footer.isEmpty())
            return false;
        for (size_t row = 0; row < next.rows.size(); ++row)
            if (next.rows[row].subtitle.isEmpty() != now.rows[row].subtitle.isEmpty()) return false;
    }
    return true;
}

// Relies on labels_ having the shape of shown_, which refresh() has checked.
void SurfacesSheet::fill() {
    const auto set = [](QLabel* label, const QString& text) {
        // A null label stands for a text that was empty at the rebuild. Unchanged texts are
        // skipped, which spares their labels an update.
        if (label && label->text() != text) label->setText(text);
    };
    for (size_t index = 0; index < shown_.sections.size(); ++index) {
        const auto& section = shown_.sections[index];
        SectionLabels& labels = labels_[index];
        set(labels.header, section.header);
        set(labels.empty, section.empty);
        set(labels.footer, section.footer);
        for (size_t row = 0; row < section.rows.size(); ++row) {
            set(labels.rows[row].title, section.rows[row].title);
            set(labels.rows[row].subtitle, section.rows[row].subtitle);
            set(labels.rows[row].value, section.rows[row].value);
        }
    }
}

void SurfacesSheet::rebuild() {
    // The cast holds because scrollingForm gave the page a vertical layout.
    auto* column = static_cast<QVBoxLayout*>(page_->layout());
    clearLayoutLater(column);
    // These pointers belong to the column's old contents and must go with them.
    labels_.clear();
    for (size_t index = 0; index < shown_.sections.size(); ++index) {
        const SurfaceTable::Section& section = shown_.sections[index];
        const bool totalSection = index + 1 == shown_.sections.size();
        SectionLabels labels{nullptr, nullptr, nullptr, {}};
        if (!section.header.isEmpty()) {
            labels.header = textLabel(section.header, TextStyle::footnote, Theme::inkSecondary(), page_);
            labels.header->setContentsMargins(4, 14, 4, 4);
            column->addWidget(labels.header);
        } else {
            // Stands in for the top margin a header would have brought.
            column->addSpacing(14);
        }
        if (!section.empty.isEmpty()) {
            labels.empty = textLabel(section.empty, TextStyle::body, Theme::inkSecondary(), page_);
            column->addWidget(labels.empty);
        }
        for (const SurfaceTable::Row& row : section.rows) {
            auto* line = new QWidget(page_);
            // A plain QWidget paints its palette's window colour only when this is on.
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, Theme::surface().resolved());
            line->setPalette(palette);
            auto* rowLayout = new QHBoxLayout(line);
            rowLayout->setContentsMargins(14, 8, 14, 8);
            auto* words = new QVBoxLayout;
            words->setSpacing(1);
            const TextStyle style = totalSection ? TextStyle::headline : TextStyle::body;
            // The subtitle stays null when the row has none, and fill() passes over it.
            RowLabels rowLabels{textLabel(row.title, style, Theme::ink(), line), nullptr, nullptr};
            words->addWidget(rowLabels.title);
            if (!row.subtitle.isEmpty()) {
                rowLabels.subtitle = textLabel(row.subtitle, TextStyle::caption, Theme::inkSecondary(), line);
                words->addWidget(rowLabels.subtitle);
            }
            // The words take the spare width and wrap in it, while the value keeps to its own
            // width on one line.
            rowLayout->addLayout(words, 1);
            rowLabels.value = textLabel(row.value, style, totalSection ? Theme::ink() : Theme::inkSecondary(), line);
            rowLabels.value->setWordWrap(false);
            rowLayout->addWidget(rowLabels.value);
            // The total section has a single row, so the name is given once.
            if (totalSection) line->setObjectName(QStringLiteral("surface-totale"));
            column->addWidget(line);
            labels.rows.push_back(rowLabels);
        }
        if (!section.footer.isEmpty()) {
            labels.footer = textLabel(section.footer, TextStyle::footnote, Theme::inkSecondary(), page_);
            labels.footer->setContentsMargins(4, 4, 4, 0);
            column->addWidget(labels.footer);
        }
        // Added for a section without a header or rows too, so that the indexes keep matching
        // those of shown_.
        labels_.push_back(std::move(labels));
    }
    // Takes the height left over, so that a short table stays at the top.
    column->addStretch(1);
}

} // namespace tavrelo
