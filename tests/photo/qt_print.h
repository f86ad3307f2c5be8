// Readable GoogleTest messages for Qt strings.
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>

// GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
// namespace beside the Qt types.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
