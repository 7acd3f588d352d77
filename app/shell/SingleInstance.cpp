/*
 * Passes links between two processes, blocking on the sending side and driven by events on the
 * receiving side. handOver() connects, writes one frame per link and waits for the bytes to leave;
 * the listener's accept() wires each connection to read(), which takes whole frames from the
 * buffer as they arrive. Both ends apply isHandableLink(), so the listener doesn't depend on the
 * sender's check.
 */
#include "SingleInstance.hpp"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <unistd.h>

namespace tavrelo {
namespace {

constexpr int connectMilliseconds = 1000;
constexpr qsizetype lengthBytes = 4;

// The length counts bytes, not characters: "abc" becomes 00 00 00 03 61 62 63, and an "é" counts
// for two.
QByteArray framed(const std::string& link) {
    QByteArray frame(lengthBytes, '\0');
    qToBigEndian(quint32(link.size()), frame.data());
    frame.append(link.data(), qsizetype(link.size()));
    return frame;
}

} // namespace

bool isHandableLink(std::string_view link) {
    if (link.empty() || link.size() > std::size_t(SingleInstance::maximumLinkBytes)) return false;
    const QString text = QString::fromUtf8(link.data(), qsizetype(link.size()));
    // Bytes that are no UTF-8 come back as the replacement character, and would not round-trip.
    if (text.toUtf8() != QByteArray(link.data(), qsizetype(link.size()))) return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

QString SingleInstance::defaultName() {
    return QStringLiteral("tavrelo3d-%1").arg(::getuid());
}

bool SingleInstance::handOver(const QString& name, const std::vector<std::string>& links) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectMilliseconds)) return false;
    for (const std::string& link : links)
        if (isHandableLink(link)) socket.write(framed(link));
    socket.flush();
    // The caller may exit right after this, so the bytes must be out first. The loop gives up when
    // one second passes without progress.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(connectMilliseconds)) {
    }
    socket.disconnectFromServer();
    return true;
}

SingleInstance::SingleInstance(const QString& name, std::function<void(const std::string&)> received,
                               QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), received_(std::move(received)) {
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        // A socket file left behind makes listen() fail. Removal would also take the name from a
        // live listener, so handOver() has to be tried before constructing.
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

bool SingleInstance::isListening() const {
    return server_->isListening();
}

void SingleInstance::accept() {
    // One signal may cover several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void SingleInstance::read(QLocalSocket* socket) {
    while (socket->bytesAvailable() >= lengthBytes) {
        char header[lengthBytes];
        // Peeking leaves the header in place, so an incomplete frame is retried from its start at
        // the next readyRead: a 30-byte link needs 34 bytes.
        socket->peek(header, lengthBytes);
        const quint32 length = qFromBigEndian<quint32>(header);
        // An empty or oversized frame is no link of ours: nothing more is read from that sender.
        if (length == 0 || length > quint32(maximumLinkBytes)) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < lengthBytes + qint64(length)) return; // the rest is on its way
        socket->skip(lengthBytes);
        const QByteArray link = socket->read(length);
        const std::string_view view(link.constData(), std::size_t(link.size()));
        if (isHandableLink(view)) received_(std::string(view));
    }
}

} // namespace tavrelo
