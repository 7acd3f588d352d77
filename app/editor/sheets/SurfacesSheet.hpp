#pragma once
// The sheet "Tableau des surfaces": the rooms of each storey with their areas and the storey's total, the
// outdoor zones, and the total of every room. Read-only, recomputed from the project at every change.

#include <QString>
#include "ui/SheetChrome.hpp"
#include <functional>
#include <string>
#include <vector>

namespace tavrelo {

class EditorStore;
struct Project;

// What the sheet shows, as texts.
struct SurfaceTable {
    struct Row {
        QString title;
        QString subtitle; // empty: no second line
        QString value;
    };
    struct Section {
        QString header; // empty: none
        std::vector<Row> rows;
        QString empty;  // shown instead of rows when set
        QString footer; // empty: none
    };
    std::vector<Section> sections; // storeys, then "Extérieur" when there are zones, then the total
};

SurfaceTable surfaceTable(const Project& project, const std::string& language);

class SurfacesSheet final : public SheetChrome {
    Q_OBJECT

public:
    SurfacesSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);
    SheetChrome* chrome() { return this; }
    const SurfaceTable& shown() const { return shown_; }
    // Recomputes the table from the project; rows are rebuilt only when the table's shape changed.
    void refresh();

private:
    struct RowLabels {
        QLabel* title;
        QLabel* subtitle;
        QLabel* value;
    };
    struct SectionLabels {
        QLabel* header;
        QLabel* empty;
        QLabel* footer;
        std::vector<RowLabels> rows;
    };
    // Whether the new table has the rows and texts the shown widgets can take.
    bool sameShape(const SurfaceTable& table) const;
    void rebuild();
    void fill();

    EditorStore& store_;
    std::function<void()> dismiss_;
    QWidget* page_;
    SurfaceTable shown_;
    std::vector<SectionLabels> labels_;
};

} // namespace tavrelo
