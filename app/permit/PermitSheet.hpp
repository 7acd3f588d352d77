#pragma once
// The permit sheet: the French planning paperwork of the open project, shown inside the sheet chrome titled
// "Dossier d'urbanisme", onto which it pushes the notice editor and the local-plan chat. Every control reads the open project's
// permit file (or the default file when it has none), changes one field and writes the whole file back through
// the store, so each change is one undo step saved with the project. The sheet keeps only transient view state.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "core/Uuid.hpp"
#include "document/PermitFile.hpp"
#include "permit/PermitPiece.hpp"
#include "permit/PermitVerdict.hpp"
#include "permit/RegulatorySurfaces.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tavrelo {

class EditorStore;
class FormSection;
class IdTokenSource;
class SheetChrome;
struct PermitServices;

class PermitSheet : public QWidget {
    Q_OBJECT

public:
    PermitSheet(EditorStore& store, IdTokenSource& account, PermitServices& services, QWidget* parent = nullptr);
    PermitSheet(EditorStore& store, IdTokenSource& account, QWidget* parent = nullptr);
    ~PermitSheet() override;

    // The open project's permit file, or the default file (a new house) when it has none.
    PermitFile permit() const;

    void findPLU();
    void createSituation(const PermitPiece& piece);
    void createDrawing(const PermitPiece& piece);

    // The sheet's frame: the chrome it was placed in (its title is the sheet's window title), which carries
    // the screens it pushes; null while it is in none.
    SheetChrome* chrome() const;
    bool isFindingPLU() const { return isFindingPLU_; }
    bool isLocating() const { return isLocating_; }
    const std::optional<std::filesystem::path>& exported() const { return exported_; }

private:
    void buildForm(QVBoxLayout* column);
    void refresh();
    SurfaceMeasure currentSurfaces();
    void refreshWorks(const PermitFile& file);
    void refreshPlot(const PermitFile& file);
    void rebuildSite(const PermitFile& file);
    void rebuildSurfaces(const RegulatorySurfaces& surfaces);
    void rebuildVerdict(const PermitVerdict& verdict);
    void rebuildPieces(const PermitVerdict& verdict);
    QWidget* pieceRow(const PermitPiece& piece, const PermitFile& file);
    void write(const std::function<void(PermitFile&)>& change);
    void openChat();
    void openNotice(const std::string& code);

    EditorStore& store_;
    IdTokenSource& account_;
    PermitServices& services_;

    QComboBox* nature_ = nullptr;
    QCheckBox* urbanZone_ = nullptr;
    QCheckBox* protectedSector_ = nullptr;
    QWidget* existingRow_ = nullptr;
    QLineEdit* existingArea_ = nullptr;
    QWidget* poolRow_ = nullptr;
    QLineEdit* poolHeight_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* parcel_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QProgressBar* findProgress_ = nullptr;
    QWidget* pluFailureLine_ = nullptr;
    FormSection* plot_ = nullptr;
    FormSection* site_ = nullptr;
    FormSection* surfaces_ = nullptr;
    FormSection* verdict_ = nullptr;
    FormSection* pieces_ = nullptr;

    // The last export's failure, shown under the row of its piece until the next export starts.
    struct PieceFailure {
        std::string code;
        QString text;
        friend bool operator==(const PieceFailure&, const PieceFailure&) = default;
    };
    struct Measured {
        std::vector<Level> levels;
        std::vector<OutdoorZone> zones;
        SurfaceMeasure measure;
    };
    std::optional<Measured> measured_;
    // What the sections show now.
    struct Shown {
        std::optional<PermitSite> site;
        RegulatorySurfaces surfaces;
        PermitVerdict verdict;
        bool searchable = false;
        bool locating = false;
        std::optional<PieceFailure> failure;
        std::optional<std::filesystem::path> exported;
    };
    std::optional<Shown> shown_;

    std::optional<std::filesystem::path> exported_;
    bool isLocating_ = false;
    std::optional<PieceFailure> failure_;
    bool isFindingPLU_ = false;
    std::optional<QString> pluFailure_;
};

// At least six characters once spaces and tabs are taken off both ends: enough to look an address up.
bool isSearchableAddress(const std::string& address);

// The servitudes and prescriptions merged, without duplicates, in code-point order.
std::vector<std::string> mergedConstraints(const PermitSite& site);

} // namespace tavrelo
