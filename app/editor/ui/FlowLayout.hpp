#pragma once
// A layout that sets its children left to right at their ideal sizes and starts a new row when the next child
// would pass the width limit; the first child of a row always stays on it, however wide.

#include <QLayout>
#include <QList>
#include <limits>
#include <vector>

namespace tavrelo {

class FlowLayout : public QLayout {
    Q_OBJECT

public:
    struct Size {
        double width;
        double height;
        friend bool operator==(const Size&, const Size&) = default;
    };
    struct Frame {
        double x;
        double y;
        double width;
        double height;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    struct Arrangement {
        std::vector<Frame> frames; // one per child, in child order
        Size size;                 // the widest row's width and the total height
    };

    static constexpr double unlimited = std::numeric_limits<double>::infinity();

    // Pure: the frames of children of the given ideal sizes under a width limit.
    static Arrangement arrange(const std::vector<Size>& sizes, double maxWidth, double spacing);

    explicit FlowLayout(double spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    double flowSpacing() const { return spacing_; }
    void setFlowSpacing(double spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<Size> idealSizes() const;

    QList<QLayoutItem*> items_;
    double spacing_;
};

} // namespace tavrelo
