/*
 * Sends the catalogue's two GET requests and turns each reply into a value or a Failure whose text
 * can be shown as it is. Both calls follow one path: set the limits, build the request, hand it to
 * sendSecureRequest, then accept the body if the server answered with status 200. The index is
 * decoded before it is passed on, while a pack is handed over as raw bytes. A pack address is
 * resolved and checked before anything is sent, and a bad one is reported through the event loop
 * like the other answers.
 */
#include "library/CatalogClient.hpp"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "SecureRequest.hpp"
#include "catalog/CatalogJson.hpp"
#include "catalog/PackURL.hpp"
#include "store/Settings.hpp"

namespace tavrelo::CatalogClient {

namespace {

// Free functions have no class to supply a translation context, so it is named here; the texts are
// looked up under "OnlineLibrary".
QString tr(const char* text) { return QCoreApplication::translate("OnlineLibrary", text); }

// An answered reply gets here when its status is not 200: a 404, for example, gives the "façon
// inattendue" sentence. noAnswer leaves the switch and shares the final return.
Failure failureOf(const ServerReply& reply) {
    switch (reply.outcome) {
    case ServerReply::Outcome::answered: return {tr("le serveur a répondu de façon inattendue.")};
    case ServerReply::Outcome::tooLarge: return {tr("le fichier est trop volumineux.")};
    case ServerReply::Outcome::refused: return {tr("l'adresse du fichier n'est pas valide.")};
    case ServerReply::Outcome::noAnswer: break;
    }
    return {tr("le serveur ne répond pas.")};
}

QNetworkRequest getRequest(const QUrl& address) {
    QNetworkRequest request(address);
    // A cached copy is used only once the server confirms it is current.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    return request;
}

} // namespace

const std::optional<QUrl>& programCatalogURL() {
    static const std::optional<QUrl> address = Settings::program().secureAddress(QStringLiteral("LibraryCatalogURL"));
    return address;
}

QNetworkAccessManager& sharedNetwork() {
    // Owned by the application object, so it is deleted with the application and not during static
    // destruction. The application must exist before the first call, or the manager gets no
    // parent.
    static QNetworkAccessManager* network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

void fetchCatalog(QNetworkAccessManager& network, const QUrl& index, QObject* context,
                  std::function<void(IndexAnswer)> done) {
    RequestLimits limits;
    limits.timeout = std::chrono::seconds(60);
    limits.maxReplyBytes = maximumIndexBytes;
    sendSecureRequest(network, getRequest(index), "GET", {}, limits, context,
                      [done = std::move(done)](const ServerReply& reply) {
                          if (!reply.answered() || reply.status != 200) {
                              done(failureOf(reply));
                              return;
                          }
                          try {
                              // The view points into the reply's body without copying it, so
                              // decoding has to finish inside this handler.
                              done(decodeIndex(std::string_view(reply.body.constData(), size_t(reply.body.size()))));
                          } catch (const DecodeError&) {
                              done(Failure{tr("le catalogue reçu n'est pas lisible.")});
                          }
                      });
}

void downloadPack(QNetworkAccessManager& network, const QUrl& index, const CatalogEntry& entry, QObject* context,
                  std::function<void(PackAnswer)> done) {
    // The entry's address may be relative, so it is resolved against the index's first; the result
    // then has to pass the same check as an address from the settings. Failing either step leaves
    // checked empty.
    const auto address = resolvePackURL(index.toString().toStdString(), entry.url);
    const auto checked = address ? Settings::parseSecureAddress(QString::fromStdString(*address)) : std::nullopt;
    if (!checked) {
        // Nothing is sent; the answer still comes on a later turn, as every answer does.
        QMetaObject::invokeMethod(
            context ? context : QCoreApplication::instance(),
            [done = std::move(done)] { done(Failure{tr("l'adresse du fichier n'est pas valide.")}); },
            Qt::QueuedConnection);
        return;
    }
    RequestLimits limits;
    // Sets the size alone; the timeout stays at the default of RequestLimits, unlike the 60
    // seconds of the index.
    limits.maxReplyBytes = maximumPackBytes;
    sendSecureRequest(network, getRequest(*checked), "GET", {}, limits, context,
                      [done = std::move(done)](const ServerReply& reply) {
                          if (!reply.answered() || reply.status != 200) {
                              done(failureOf(reply));
                              return;
                          }
                          done(reply.body);
                      });
}

} // namespace tavrelo::CatalogClient
