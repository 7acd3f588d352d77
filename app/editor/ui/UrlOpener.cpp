/*
 * Routes addresses to the installed opener, or to the desktop when none is installed, and filters
 * server addresses first.
 */
#include "ui/UrlOpener.hpp"

#include <QDesktopServices>

namespace tavrelo {

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

UrlOpener* installed = nullptr;

} // namespace

UrlOpener& UrlOpener::current() {
    static DesktopUrlOpener desktop;
    return installed ? *installed : desktop;
}

void UrlOpener::install(UrlOpener* opener) { installed = opener; }

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// A rejected address never reaches the opener, thanks to the short circuit.
bool openWebAddress(const QUrl& url) { return isWebAddress(url) && UrlOpener::current().open(url); }

} // namespace tavrelo
