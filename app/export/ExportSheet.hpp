#pragma once
// The export sheet: the project PDF, the plan image, the 3D view image and the USDZ model, each prepared on
// request and then offered through the program's share control, and the web link to a shared copy of the plan,
// created or updated through the editor store and offered through the same control. A preparation that fails
// says so under its own row until that row is tried again. Everything but what the makers and the store write
// is view state.

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrelo {

class AccountStore;
class EditorStore;

struct ExportMakers {
    using MadeFile = std::optional<std::filesystem::path>;
    std::function<void(EditorStore&, std::function<void(MadeFile)>)> projectPDF; // answers later
    std::function<MadeFile(EditorStore&)> planImage;
    std::function<MadeFile(EditorStore&)> image3D;
    std::function<MadeFile(EditorStore&)> usdz;
    // Publishes the open project for the owner: the link, or none with the failure's description.
    std::function<void(EditorStore&, const std::string&, std::function<void(std::optional<std::string>, std::optional<std::string>)>)>
        share;

    // The export library's makers and the store's share link.
    static ExportMakers program();
};

class ExportSheet : public QWidget {
public:
    ExportSheet(EditorStore& store, AccountStore& account, ExportMakers makers = ExportMakers::program(),
                QWidget* parent = nullptr);

    void prepare(const std::string& kind);
    void preparePDF();
    void share();

    bool isPreparingPDF() const { return isPreparingPDF_; }
    bool isSharing() const { return isSharing_; }
    const std::map<std::string, std::filesystem::path>& files() const { return files_; }

private:
    void rebuild();
    QWidget* fileRow(const std::string& kind);
    QWidget* linkSection();

    EditorStore& store_;
    AccountStore& account_;
    ExportMakers makers_;
    QVBoxLayout* content_ = nullptr;

    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, QString> fileFailures_; // shown under the row of the kind that failed
    std::optional<QUrl> link_;
    bool isSharing_ = false;
    std::optional<QString> failure_; // of the link, shown in its section
    bool updated_ = false;
    bool isPreparingPDF_ = false;
};

} // namespace tavrelo
