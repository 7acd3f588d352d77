#pragma once
// The online library, pushed inside the catalogue sheet: the built-in pack, the packs the online index offers
// (download, update, delete) and the packs on this device that the index does not list.

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogPack.hpp"

class QNetworkAccessManager;
class QVBoxLayout;

namespace tavrelo {

class EditorStore;

class OnlineLibraryView final : public QWidget {
    Q_OBJECT

public:
    enum class LoadState { loading, loaded, offline, unavailable };

    // `catalogURL` is the index's address when the program has a usable one; the network defaults to the
    // program's shared one.
    OnlineLibraryView(EditorStore& store, std::optional<QUrl> catalogURL, QWidget* parent = nullptr,
                      QNetworkAccessManager* network = nullptr);
    ~OnlineLibraryView() override;

    LoadState state() const { return state_; }
    const std::vector<CatalogEntry>& entries() const { return entries_; }
    const std::optional<std::string>& busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }

    // Asks for the index (once per screen); without an address, unavailable at once.
    void load();
    // Downloads the entry's pack and hands it to the store.
    void download(const CatalogEntry& entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* entryRow(const CatalogEntry& entry, QWidget* parent);

    EditorStore& store_;
    std::optional<QUrl> catalogURL_;
    QNetworkAccessManager& network_;
    std::vector<CatalogEntry> entries_;
    LoadState state_ = LoadState::loading;
    std::optional<std::string> busy_;
    std::optional<QString> failure_;
    bool loadStarted_ = false;
    QVBoxLayout* list_;
};

} // namespace tavrelo
