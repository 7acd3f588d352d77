// The program: keeps its raw arguments before the toolkit reads (and strips) some, hands the links it was
// opened with to a running instance when there is one, else runs the application and listens for later
// launches.

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <string>
#include <vector>

#include "LinkRouter.hpp"
#include "SingleInstance.hpp"
#include "Tavrelo3DApp.hpp"
#include "ui/TextStyle.hpp"

int main(int argc, char** argv) {
    const tavrelo::LaunchInput input = tavrelo::splitLaunchLinks(std::vector<std::string>(argv, argv + argc));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrelo3d"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fidrel3D"));
    // The program speaks French only: numbers, dates and month names are French too, in the user's French-speaking
    // territory when there is one (Belgium, Switzerland, Canada…), else France. An English system would otherwise
    // print "June" beside French texts and "108.0 m²" on the plans sent to the town hall.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::system().territory()));

    // A later launch: the running instance owns the project space, so it gets the links and this one ends.
    const QString socketName = tavrelo::SingleInstance::defaultName();
    if (!input.arguments.has("-reset") && tavrelo::SingleInstance::handOver(socketName, input.links))
        return 0;

    tavrelo::installApplicationFonts();
    tavrelo::Tavrelo3DApp app{input.arguments};
    // A trial run ("-reset") lives beside the user's program and takes no links from later launches.
    std::unique_ptr<tavrelo::SingleInstance> instance;
    if (!input.arguments.has("-reset"))
        instance = std::make_unique<tavrelo::SingleInstance>(
            socketName, [&app](const std::string& link) { app.openLink(link); });
    app.show();
    QTimer::singleShot(0, &application, [&app, links = input.links] {
        for (const std::string& link : links)
            app.openLink(link);
    });
    return QApplication::exec();
}
