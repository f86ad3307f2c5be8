// The caption field's text and the JPEG comment it is stored as. The comment keeps the field's
// lines, each followed by CR LF; the field shows them one per line. A line break at the very end
// starts no new line, so a caption read and stored again stays the same.
#pragma once

#include <QString>
#include <QStringList>

namespace photo {

// The lines of a text broken by CR LF, CR or LF; no last empty line after a final break.
inline QStringList CaptionLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

inline QString CaptionFromComment(const QString& comment) {
    return CaptionLines(comment).join(QLatin1Char('\n'));
}

inline QString CommentFromCaption(const QString& caption) {
    QString comment;
    for (const QString& line : CaptionLines(caption)) comment += line + QStringLiteral("\r\n");
    return comment;
}

}  // namespace photo
