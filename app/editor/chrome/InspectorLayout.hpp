#pragma once
// The pieces the inspectors assemble: raising a value prompt, naming a catalogue entry, and the stacked layout
// of a header row, a divider and the rows under it.

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/Localization.hpp"
#include "ui/Prompt.hpp"

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace tavrelo {

class ChromeHost;
class EditableValue;
class EditorStore;

// Writes the starting text, then raises the prompt.
void raisePrompt(ChromeHost& host, const QString& startText, Prompt prompt);
// A value tile (caption, value, identifier) whose click raises the prompt from its starting text.
EditableValue* promptTile(ChromeHost& host, const QString& caption, const QString& value,
                          const QString& identifier, const QString& startText, Prompt prompt);
// The entry's name in the catalogue language; none when the names give nothing.
std::optional<QString> catalogName(const EditorStore& store, const LocalizedNames& names);
// As catalogName, falling back to the entry's id.
QString catalogNameOrId(const EditorStore& store, const LocalizedNames& names, const std::string& id);

// The inspector's column (spacing 10): the header row (the header taking the free width, then the buttons,
// spacing 8), a divider, then the rows the caller adds to the returned layout.
QVBoxLayout* inspectorColumn(QWidget* inspector, QWidget* header, std::initializer_list<QWidget*> buttons);
// A row of controls with spacing 8 (10 for value tiles, each an equal share), added to the column.
QHBoxLayout* addRow(QVBoxLayout* column, int spacing = 8);

} // namespace tavrelo
