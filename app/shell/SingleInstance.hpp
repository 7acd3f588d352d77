#pragma once
// One running program per user: the first process listens on a per-user local socket; a later launch hands
// its links to it and exits, so one process owns the project space. Each link travels as one line of UTF-8.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

namespace tavrelo {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Longest link accepted from the socket; a longer line is dropped, and so is the rest of that connection.
    static constexpr qsizetype maximumLinkBytes = 64 * 1024;

    // The socket's name for this user.
    static QString defaultName();

    // Hands the links to a process already listening under the name; false when none answers.
    static bool handOver(const QString& name, const std::vector<std::string>& links);

    // Listens under the name (a stale socket left by a process that ended is replaced); every link a later
    // launch hands over reaches `received`, on the main thread.
    SingleInstance(const QString& name, std::function<void(const std::string&)> received,
                   QObject* parent = nullptr);
    bool isListening() const;

private:
    void accept();

    QLocalServer* server_;
    std::function<void(const std::string&)> received_;
};

} // namespace tavrelo
