#pragma once
// Opening an address outside the program (the desktop's browser or file viewer) through one small interface,
// so that screens never call the desktop directly and tests record instead. Addresses that came from a server
// open only when their scheme is http or https.

#include <QList>
#include <QUrl>

namespace tavrelo {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address; false when nothing could open it.
    virtual bool open(const QUrl& url) = 0;

    // The program's opener: the desktop's, unless one was installed (tests).
    static UrlOpener& current();
    // Installs an opener in place of the desktop's (null: back to the desktop's); the caller keeps it alive.
    static void install(UrlOpener* opener);
};

// An address received from a server may be opened: http or https with a host.
bool isWebAddress(const QUrl& url);
// Opens a server's address only when it is a web address; false otherwise or when opening failed.
bool openWebAddress(const QUrl& url);

// Records every address instead of opening it, for tests; installs itself for its life.
class RecordingUrlOpener final : public UrlOpener {
public:
    RecordingUrlOpener() { install(this); }
    ~RecordingUrlOpener() override { install(nullptr); }
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace tavrelo
