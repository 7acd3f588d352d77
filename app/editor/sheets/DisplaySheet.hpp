#pragma once
// The sheet "Affichage et aimant": the switches of what the plan and the 3D view show and of how drags behave.
// Each switch sets one field of the store's display options (saved by the store); no undo step.

#include "ui/SheetChrome.hpp"
#include <functional>

class QCheckBox;

namespace tavrelo {

class EditorStore;
struct DisplayOptions;

class DisplaySheet final : public SheetChrome {
    Q_OBJECT

public:
    DisplaySheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);
    SheetChrome* chrome() { return this; }
    // The switch with this label.
    QCheckBox* toggle(const QString& label) const;
    void refresh();

private:
    EditorStore& store_;
    std::function<void()> dismiss_;
    std::vector<std::pair<QCheckBox*, std::function<bool(const DisplayOptions&)>>> toggles_;
};

} // namespace tavrelo
