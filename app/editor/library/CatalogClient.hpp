#pragma once
// The one client of the online catalogue: a GET of the index (60 s, status exactly 200, at most 1 MiB, read as a
// JSON array of entries) and a GET of each pack file (its address resolved against the index's, https only, at
// most 64 MiB). Answers come on the main thread; a download outlives the screen that started it.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "catalog/CatalogPack.hpp"

class QNetworkAccessManager;
class QObject;

namespace tavrelo {

namespace CatalogClient {

inline constexpr qint64 maximumIndexBytes = 1024 * 1024;
inline constexpr qint64 maximumPackBytes = 64 * 1024 * 1024;

// Why a request gave nothing, as the sentence that follows "Le téléchargement a échoué : ".
struct Failure {
    QString description;
};

using IndexAnswer = std::variant<std::vector<CatalogEntry>, Failure>;
using PackAnswer = std::variant<QByteArray, Failure>;

// The setting "LibraryCatalogURL", read once per process; none unless it is an https address.
const std::optional<QUrl>& programCatalogURL();

// The index at `index`. `done` runs once on the main thread, unless `context` goes first.
void fetchCatalog(QNetworkAccessManager& network, const QUrl& index, QObject* context,
                  std::function<void(IndexAnswer)> done);
// The pack file of an entry listed by the index at `index`; an address that does not resolve to https fails
// at once and sends nothing.
void downloadPack(QNetworkAccessManager& network, const QUrl& index, const CatalogEntry& entry, QObject* context,
                  std::function<void(PackAnswer)> done);

// The network of the program's catalogue requests, made on first use on the main thread.
QNetworkAccessManager& sharedNetwork();

} // namespace CatalogClient
} // namespace tavrelo
