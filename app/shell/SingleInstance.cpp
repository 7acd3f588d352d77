#include "SingleInstance.hpp"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace tavrelo {
namespace {

constexpr int connectMilliseconds = 1000;

} // namespace

QString SingleInstance::defaultName() {
    return QStringLiteral("tavrelo3d-%1").arg(::getuid());
}

bool SingleInstance::handOver(const QString& name, const std::vector<std::string>& links) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectMilliseconds)) return false;
    for (const std::string& link : links) {
        socket.write(link.data(), qint64(link.size()));
        socket.write("\n", 1);
    }
    socket.flush();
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
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

bool SingleInstance::isListening() const {
    return server_->isListening();
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                QByteArray line = socket->readLine(maximumLinkBytes + 2);
                if (!line.endsWith('\n')) {
                    socket->abort();
                    return;
                }
                line.chop(1);
                if (!line.isEmpty()) received_(line.toStdString());
            }
            if (socket->bytesAvailable() > maximumLinkBytes) socket->abort();
        });
    }
}

} // namespace tavrelo
