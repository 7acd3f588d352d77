/*
 * Looks French texts up in the "EditorStore" translation context and returns them as UTF-8, with
 * any argument put in after the lookup.
 */
#include "store/StoreText.hpp"

#include <QCoreApplication>

namespace tavrelo {

std::string storeText(const char* french) { return QCoreApplication::translate("EditorStore", french).toStdString(); }

std::string storeText(const char* french, const std::string& argument) {
    return QCoreApplication::translate("EditorStore", french).arg(QString::fromStdString(argument)).toStdString();
}

} // namespace tavrelo
