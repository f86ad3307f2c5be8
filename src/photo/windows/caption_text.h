// The caption field's text and the JPEG comment it is stored as. The comment keeps the field's
// lines, each followed by CR LF; the field shows them one per line. A line break at the very end
// starts no new line, so a caption read and stored again stays the same.
#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

#include "ui/ansi_qt.h"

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

// The caption field's text after an edit turned `before` into `after`, the cursor ending at
// `cursor` (just after what was typed or pasted). Of the characters put in, those Windows-1252
// cannot store are left out, and only as many are kept as the limit allows: an edit never makes
// the text longer than `limit`, or than it was when it was longer already (a picture's comment
// is shown whole and can always be shortened). A paste that would pass the limit is cut there.
struct CaptionEdit {
    QString text;
    int cursor = 0;
    QString dropped;  // the characters put in that Windows-1252 cannot store
};

inline CaptionEdit LimitCaptionEdit(const QString& before, const QString& after, int cursor,
                                    int limit) {
    const int oldLen = static_cast<int>(before.size()), newLen = static_cast<int>(after.size());
    cursor = std::clamp(cursor, 0, newLen);
    // What follows the cursor was not touched; what precedes the change is common to both.
    int suffix = 0;
    while (suffix < newLen - cursor && suffix < oldLen &&
           before[oldLen - 1 - suffix] == after[newLen - 1 - suffix]) {
        ++suffix;
    }
    int prefix = 0;
    while (prefix < oldLen - suffix && prefix < newLen - suffix && before[prefix] == after[prefix])
        ++prefix;
    const int removed = oldLen - prefix - suffix;
    QString inserted, dropped;
    for (const QChar c : after.mid(prefix, newLen - prefix - suffix)) {
        (ui::FitsAnsi(QString(c)) ? inserted : dropped) += c;
    }
    const int room = std::max(limit, oldLen) - (oldLen - removed);
    if (static_cast<int>(inserted.size()) > room && inserted.size() > removed) {
        inserted.truncate(std::max(room, 0));
    }
    CaptionEdit edit;
    edit.text = before.left(prefix) + inserted + before.right(suffix);
    edit.cursor = prefix + static_cast<int>(inserted.size());
    edit.dropped = dropped;
    return edit;
}

}  // namespace photo
