// The page set-up dialog's load-and-store pass as a function of the settings. The dialog shows
// every setting in its control and stores what the controls give back, so the pass changes a
// value only where its control cannot hold it as it is; this reproduces those changes without
// the dialog (and without widgets).
#pragma once

#include <climits>

#include <QLocale>
#include <QString>
#include <QStringList>

namespace print {

class TPageRecorder;

// The longest text a one-line field holds; a longer text is cut there.
constexpr int kLineFieldMaxLength = 32767;
// The range of the page-number offset's spin box.
constexpr int kMinBlzOffset = INT_MIN;
constexpr int kMaxBlzOffset = INT_MAX;

// What a one-line field gives back of `text`.
QString LineFieldRoundTrip(const QString& text);

// What the title memo gives back of `lines` shown one per line: every line break the text
// holds (CR LF, CR, LF, paragraph and line separators) starts a line, a no-break space reads
// back as a space, and a last empty line is dropped.
QStringList MemoRoundTrip(const QStringList& lines);

// A margin shown with three decimals in `locale` and read back. A text that does not read back
// as a number throws std::runtime_error with InvalidFloatMessage.
double MarginRoundTrip(double value, const QLocale& locale);

// The whole pass over `printer`'s units, orientation and text options in the dialog's order, in
// the program's locale. A margin that does not read back throws std::runtime_error at that
// field: what the dialog stores before it has its new value, what comes after it its old one.
void LoadAndStorePageSetup(TPageRecorder& printer);

}  // namespace print
