#pragma once
// The bottom panels of the tools: the hint of a drawing tool with its done button, the measure panel (distance
// or area, the measured contour's area, clearing the contour) and the group-edit panel.

#include <QString>

#include "store/EditorTool.hpp"

class QWidget;

namespace tavrelo {

class EditorStore;

// The hint of a drawing tool; the wall tool's depends on whether a chain is started. Empty for select and
// measure, which have none.
QString hintText(const EditorTool& tool, bool chainStarted);

QWidget* hintPanel(EditorStore& store, QWidget* parent = nullptr);
QWidget* measurePanel(EditorStore& store, QWidget* parent = nullptr);
QWidget* groupEditPanel(EditorStore& store, QWidget* parent = nullptr);

} // namespace tavrelo
