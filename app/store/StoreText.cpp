#include "store/StoreText.hpp"

#include <QCoreApplication>

namespace tavrelo {

std::string storeText(const char* french) { return QCoreApplication::translate("EditorStore", french).toStdString(); }

} // namespace tavrelo
