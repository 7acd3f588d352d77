#pragma once
// The panes the root view places: a rounded pane of the theme's surface outlined by the separator (the seat
// of a view that is not built yet), and the plan pane that paints the storey being edited into such a pane.

#include <QWidget>
#include <memory>

namespace tavrelo {

class EditorStore;
class TextLayoutCache;

class RoundedPane : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 26;
    explicit RoundedPane(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // What lies inside the rounded outline, clipped to it; the bare pane paints nothing more.
    virtual void paintContent(QPainter& painter);
};

class PlanPane final : public RoundedPane {
    Q_OBJECT

public:
    PlanPane(EditorStore& store, QWidget* parent = nullptr);
    ~PlanPane() override;

    // Room kept free at the bottom for the bottom panel.
    void setBottomInset(double inset);
    int paintCount() const { return paints_; }

protected:
    void paintContent(QPainter& painter) override;

private:
    EditorStore& store_;
    std::unique_ptr<TextLayoutCache> texts_;
    double bottomInset_ = 0;
    int paints_ = 0;
};

} // namespace tavrelo
