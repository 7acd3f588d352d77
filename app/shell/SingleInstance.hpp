#pragma once
// One running program per user: the first process listens on a per-user local socket; a later launch hands
// its links to it and exits, so one process owns the project space. Each link travels framed: its length in
// four bytes (big-endian), then its UTF-8 bytes, so no character inside a link can split it into two. A link
// holding a control character (a line break, a tab, a NUL…) is never handed over, nor taken from the socket.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace tavrelo {

// A link may be handed over: not empty, valid UTF-8 and free of control characters (C0, DEL and C1).
bool isHandableLink(std::string_view link);

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Longest link accepted from the socket; a longer frame drops the rest of that connection.
    static constexpr qsizetype maximumLinkBytes = 64 * 1024;

    // The socket's name for this user.
    static QString defaultName();

    // Hands the links that may be handed over to a process already listening under the name, and drops the
    // others; false when none answers.
    static bool handOver(const QString& name, const std::vector<std::string>& links);

    // Listens under the name (a stale socket left by a process that ended is replaced); every link a later
    // launch hands over, when it may be handed over, reaches `received`, on the main thread.
    SingleInstance(const QString& name, std::function<void(const std::string&)> received,
                   QObject* parent = nullptr);
    bool isListening() const;

private:
    void accept();
    void read(QLocalSocket* socket);

    QLocalServer* server_;
    std::function<void(const std::string&)> received_;
};

} // namespace tavrelo
