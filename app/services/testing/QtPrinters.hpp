#pragma once
// Readable Qt values in GoogleTest's failure messages.

#include <ostream>

#include <QString>
#include <QUrl>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QUrl& url, std::ostream* out) { *out << url.toString().toStdString(); }
