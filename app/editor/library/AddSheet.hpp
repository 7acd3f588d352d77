#pragma once
// The add sheet: six tiles (walls and rooms arm a drawing tool and close the sheet; openings, furniture, outdoor
// works and people open the sheet that adds them) and the assistant banner. It reads nothing of the store for
// its look: it always looks the same.

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/EditorSheet.hpp"

namespace tavrelo {

class EditorStore;

class AddSheet final : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(std::optional<EditorSheet>)>;

    AddSheet(EditorStore& store, Open open, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void chooseWall();
    void chooseRoom();

    EditorStore& store_;
    Open open_;
};

} // namespace tavrelo
