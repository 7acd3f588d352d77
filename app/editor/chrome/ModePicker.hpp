#pragma once
// The view-mode picker: "Plan 2D", "Vue 3D" and, in a wide window, "Côte à côte", as segments on the picker
// track; the segment of the shown mode is selected, and clicking a segment stores its mode.

#include <QAbstractButton>
#include <QWidget>
#include <vector>

#include "store/ViewMode.hpp"

namespace tavrelo {

class EditorStore;

class ModeSegment final : public QAbstractButton {
    Q_OBJECT

public:
    ModeSegment(const QString& text, ViewMode mode, QWidget* parent);
    ViewMode mode() const { return mode_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The check state follows the store, never the click.
    void nextCheckState() override {}

private:
    ViewMode mode_;
};

class ModePicker final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 4;
    static constexpr int segmentHeight = 38;

    ModePicker(EditorStore& store, QWidget* parent = nullptr);

    // Shows the side-by-side segment only when wide, and selects the shown mode's segment.
    void refresh(bool isWide, ViewMode shownMode);
    const std::vector<ModeSegment*>& segments() const { return segments_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    EditorStore& store_;
    std::vector<ModeSegment*> segments_;
};

} // namespace tavrelo
