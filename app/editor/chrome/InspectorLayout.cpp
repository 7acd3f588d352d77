/*
 * Assembles the stacked frame that inspectors fill, and links value tiles to the window's prompt.
 * The host holds a single prompt and its text, so a click on a tile replaces both.
 */
#include "chrome/InspectorLayout.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {

void raisePrompt(ChromeHost& host, const QString& startText, Prompt prompt) {
    host.setPromptText(startText);
    host.setPrompt(std::move(prompt));
}

EditableValue* promptTile(ChromeHost& host, const QString& caption, const QString& value,
                          const QString& identifier, const QString& startText, Prompt prompt) {
    // The click copies the stored prompt, so the tile can raise it again. The host is held by
    // reference and must outlive the tile.
    return new EditableValue(caption, value, identifier, [&host, startText, prompt = std::move(prompt)] {
        raisePrompt(host, startText, prompt);
    });
}

std::optional<QString> catalogName(const EditorStore& store, const LocalizedNames& names) {
    const auto name = Localization::localizedName(names, store.catalogLanguageCode());
    // An empty name counts as none, so catalogNameOrId shows the id and not a blank label.
    if (!name || name->empty()) return std::nullopt;
    return QString::fromStdString(*name);
}

QString catalogNameOrId(const EditorStore& store, const LocalizedNames& names, const std::string& id) {
    return catalogName(store, names).value_or(QString::fromStdString(id));
}

QVBoxLayout* inspectorColumn(QWidget* inspector, QWidget* header, std::initializer_list<QWidget*> buttons) {
    auto* column = new QVBoxLayout(inspector);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(8);
    header->setParent(inspector);
    headerRow->addWidget(header, 1, Qt::AlignVCenter);
    for (QWidget* button : buttons) {
        // headerRow belongs to no widget yet, so adding a button to it would set no parent; this
        // gives the inspector ownership.
        button->setParent(inspector);
        headerRow->addWidget(button, 0, Qt::AlignVCenter);
    }
    column->addLayout(headerRow);
    column->addWidget(divider(inspector));
    return column;
}

QHBoxLayout* addRow(QVBoxLayout* column, int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    column->addLayout(row);
    return row;
}

} // namespace tavrelo
