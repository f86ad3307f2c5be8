// The font families the windows' font lists offer. The font database names a family that more
// than one foundry supplies once per foundry ("Nimbus Sans [urw]", "Nimbus Sans [UKWN]"); a font
// asked for by its plain name gets one of them, so the lists show each plain name once.
#pragma once

#include <QString>
#include <QStringList>

class QFontDialog;

namespace ui {

// `family` without a trailing " [foundry]".
QString PlainFamily(const QString& family);

// `families` in their order, each plain name once (where it first occurs).
QStringList EachFamilyOnce(const QStringList& families);

// The installed families (only the scalable ones with `scalableOnly`), each once, in the font
// database's order; private system families left out.
QStringList FontFamilies(bool scalableOnly);

// Makes `dialog`'s family list show each family once, now and whenever the dialog fills the
// list again; the family it had selected stays selected. Forces the dialog's own (non-native)
// widgets, since only those show this list.
void ListEachFamilyOnce(QFontDialog& dialog);

}  // namespace ui
