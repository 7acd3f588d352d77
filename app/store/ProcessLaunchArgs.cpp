/*
 * Copies Qt's argument list into standard strings, which needs the QCoreApplication to exist
 * already.
 */
#include <QCoreApplication>
#include <QStringList>

#include "store/LaunchArgs.hpp"

namespace tavrelo {

LaunchArgs LaunchArgs::fromProcess() {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    return LaunchArgs(std::move(arguments));
}

} // namespace tavrelo
