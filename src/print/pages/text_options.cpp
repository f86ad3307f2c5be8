/*
 * Turns page options into one line of text and back, and supplies their defaults and the date
 * text. A single table of fields, built on first use, pairs each stored key with a formatter and a
 * parser; writing, reading and comparing options all walk that table. Values are escaped after
 * formatting and unescaped before parsing, so the separators in the line stay unambiguous. Reading
 * is all or nothing: one bad, repeated or missing key rejects the whole text.
 */
#include "print/pages/text_options.h"

#include <cmath>
#include <functional>
#include <vector>

#include <QDate>
#include <QGuiApplication>
#include <QLocale>

#include "dbf/date_format.h"

namespace print {

ui::FontSetting MakeFontSetting(const QString& family, double points, bool bold, bool italic) {
    ui::FontSetting f;
    f.font = QFont(family);
    f.font.setPointSizeF(points);
    f.font.setBold(bold);
    f.font.setItalic(italic);
    f.color = Qt::black;
    return f;
}

namespace {

// The application's font when there is an application, with its size in points (a font given in
// pixels is taken at 96 pixels per inch).
ui::FontSetting PlatformDefaultFont() {
    ui::FontSetting f = MakeFontSetting(QStringLiteral("MS Sans Serif"), 8, false, false);
    // The cast gives null both with no application and with one that has no GUI, where there is no
    // application font to ask for.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return f;
    const QFont app = QGuiApplication::font();
    if (app.family().isEmpty()) return f;
    double points = app.pointSizeF();
    // A font sized in pixels reports a point size of -1. For example, 16 pixels become 16 * 72 /
    // 96 = 12 points.
    if (points <= 0 && app.pixelSize() > 0) points = app.pixelSize() * 72.0 / 96.0;
    if (points <= 0) return f;
    return MakeFontSetting(app.family(), points, app.bold(), app.italic());
}

// Only '%', '|', codes below 0x20 and 0x7F are replaced; '=' can stay because the reader splits a
// pair at its first '='. A '|' becomes "%7c" and a line feed "%0a", padded to two digits because
// Unescape always takes two characters.
QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u'%' || u == u'|' || u < 0x20 || u == 0x7F) {
            out += QStringLiteral("%%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<QString> Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('%')) {
            out += value[i];
            continue;
        }
        // Two characters must follow the '%': in "%7c" at i = 0 the size 3 passes, while "%7" with
        // size 2 is refused.
        if (i + 2 >= value.size()) return std::nullopt;
        bool ok = false;
        const int code = value.mid(i + 1, 2).toInt(&ok, 16);
        // Escape writes no code above 0x7F, since other characters go through unchanged, so a
        // larger one cannot be its output.
        if (!ok || code < 0 || code > 0x7F) return std::nullopt;
        out += QChar(code);
        i += 2;
    }
    return out;
}

std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// `last` is the highest valid value itself, and the enum must run from 0 without gaps: with last =
// 4, "4" is accepted and "5" is not.
std::optional<int> ParseEnum(const QString& text, int last) {
    const std::optional<int> v = ui::ParseInt(text);
    if (!v || *v < 0 || *v > last) return std::nullopt;
    return v;
}

// One stored option: its key, its text form, and the parser that sets it (false when the text
// is not a valid value). The one table keeps the format and the parser in step.
struct Field {
    const char* key;
    std::function<QString(const TTextOptions&)> format;
    std::function<bool(TTextOptions&, const QString&)> parse;
};

// The shortest text that reads back as the same number ("1.2", not "1.1999999999999999").
QString Number(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

template <typename E>
Field EnumField(const char* key, E TTextOptions::*member, int last) {
    // The lambdas capture the member pointer by value, because they live on in the table after
    // this function has returned.
    return {key, [member](const TTextOptions& o) { return ui::FormatInt(o.*member); },
            [member, last](TTextOptions& o, const QString& t) {
                const std::optional<int> v = ParseEnum(t, last);
                if (v) o.*member = static_cast<E>(*v);
                return v.has_value();
            }};
}

Field NumberField(const char* key, double TTextOptions::*member) {
    return {key, [member](const TTextOptions& o) { return Number(o.*member); },
            [member](TTextOptions& o, const QString& t) {
                const std::optional<double> v = ParseNumber(t);
                if (v) o.*member = *v;
                return v.has_value();
            }};
}

Field FontField(const char* key, ui::FontSetting TTextOptions::*member) {
    return {key, [member](const TTextOptions& o) { return ui::FormatFont(o.*member); },
            [member](TTextOptions& o, const QString& t) {
                const std::optional<ui::FontSetting> v = ui::ParseFont(t);
                if (v) o.*member = *v;
                return v.has_value();
            }};
}

Field TextField(const char* key, QString TTextOptions::*member) {
    return {key, [member](const TTextOptions& o) { return o.*member; },
            [member](TTextOptions& o, const QString& t) {
                o.*member = t;
                return true;
            }};
}

// The order here is the order of the pairs in the written text, but reading goes by key, so
// entries may be moved freely. Adding or renaming a key makes texts stored earlier unreadable,
// because every key in the table is required. An enum that gains a value needs its last enumerator
// updated here too, or the new value is written but refused on reading.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        EnumField("DrawStyle", &TTextOptions::DrawStyle, dsOwnerDrawVariable),
        NumberField("MarginLeft", &TTextOptions::MarginLeft),
        NumberField("MarginTop", &TTextOptions::MarginTop),
        NumberField("MarginRight", &TTextOptions::MarginRight),
        NumberField("MarginBottom", &TTextOptions::MarginBottom),
        FontField("BodyFont", &TTextOptions::BodyFont),
        FontField("HeaderFont", &TTextOptions::HeaderFont),
        FontField("FooterFont", &TTextOptions::FooterFont),
        FontField("PageNumFont", &TTextOptions::PageNumFont),
        FontField("DagFont", &TTextOptions::DagFont),
        TextField("datum", &TTextOptions::datum),
        TextField("Footer", &TTextOptions::Footer),
        NumberField("HeaderMargin", &TTextOptions::HeaderMargin),
        NumberField("FooterMargin", &TTextOptions::FooterMargin),
        EnumField("HeaderAlign", &TTextOptions::HeaderAlign, taCenter),
        EnumField("FooterAlign", &TTextOptions::FooterAlign, taCenter),
        EnumField("DagAlign", &TTextOptions::DagAlign, taCenter),
        EnumField("DatumAlign", &TTextOptions::DatumAlign, taCenter),
        EnumField("PrintPageNumber", &TTextOptions::PrintPageNumber, pnNone),
        EnumField("PrintDatum", &TTextOptions::PrintDatum, pnNone),
        EnumField("PageNumAlign", &TTextOptions::PageNumAlign, taCenter),
        TextField("PageNumText", &TTextOptions::PageNumText),
        EnumField("Waar", &TTextOptions::Waar, twEven_Rechts),
        {"BlzOffset", [](const TTextOptions& o) { return ui::FormatInt(o.BlzOffset); },
         [](TTextOptions& o, const QString& t) {
             const std::optional<int> v = ui::ParseInt(t);
             if (v) o.BlzOffset = *v;
             return v.has_value();
         }},
        {"Lijnen", [](const TTextOptions& o) { return ui::FormatBool(o.Lijnen); },
         [](TTextOptions& o, const QString& t) {
             const std::optional<bool> v = ui::ParseBool(t);
             if (v) o.Lijnen = *v;
             return v.has_value();
         }},
    };
    return fields;
}

}  // namespace

// PageNumFont copies FooterFont, which works because members are initialised in declaration order
// and FooterFont is declared first. DagFont depends on the application at the moment of
// construction, so defaults made before and after the application exists can differ.
TTextOptions::TTextOptions()
    : BodyFont(MakeFontSetting(QStringLiteral("Arial"), 10, false, false)),
      HeaderFont(MakeFontSetting(QStringLiteral("Times New Roman"), 18, true, false)),
      FooterFont(MakeFontSetting(QStringLiteral("Times New Roman"), 10, false, true)),
      PageNumFont(FooterFont),
      DagFont(PlatformDefaultFont()) {}

bool HasOwnDatum(const TTextOptions& options) {
    return !options.datum.isEmpty() && options.datum != QLatin1String(kFormerPresetDatum);
}

QString DatumText(const TTextOptions& options, const QDate& day) {
    if (HasOwnDatum(options)) return options.datum;
    return day.toString(QString::fromStdString(dbf::EngineDates().shortDateFormat));
}

// Two options count as equal when their stored texts are equal, so the answer matches what
// FormatTextOptions would write. Numbers are formatted to read back exactly, so even a tiny
// difference in a margin shows.
bool TTextOptions::SameStored(const TTextOptions& other) const {
    for (const Field& f : Fields()) {
        if (f.format(*this) != f.format(other)) return false;
    }
    return true;
}

// The result starts "DrawStyle=0|MarginLeft=1|" for the defaults, and the page number text "Blz
// %d" appears as "PageNumText=Blz %25d".
QString FormatTextOptions(const TTextOptions& options) {
    QString out;
    for (const Field& f : Fields()) {
        if (!out.isEmpty()) out += QLatin1Char('|');
        out += QLatin1String(f.key) + QLatin1Char('=') + Escape(f.format(options));
    }
    return out;
}

std::optional<TTextOptions> ParseTextOptions(const QString& text) {
    const std::vector<Field>& fields = Fields();
    std::vector<bool> seen(fields.size(), false);
    // Values are collected in a local object, so a text that fails halfway leaves nothing behind
    // at the caller.
    TTextOptions options;
    // Splitting comes before unescaping, so a '|' inside a value, still "%7c" here, does not cut
    // it. An empty text gives one empty piece, which has no '=' and is refused.
    for (const QString& pair : text.split(QLatin1Char('|'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0) return std::nullopt;
        const QString key = pair.left(eq);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (key != QLatin1String(fields[i].key)) continue;
            // A key given twice is refused rather than letting the later value win.
            if (seen[i]) return std::nullopt;
            const std::optional<QString> value = Unescape(pair.mid(eq + 1));
            if (!value || !fields[i].parse(options, *value)) return std::nullopt;
            seen[i] = true;
        }
    }
    // A missing key would otherwise pass unnoticed with the default that `options` started from.
    for (bool s : seen) {
        if (!s) return std::nullopt;
    }
    return options;
}

}  // namespace print
