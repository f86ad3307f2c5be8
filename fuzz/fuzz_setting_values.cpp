// Parses arbitrary bytes as every kind of value the settings file keeps, as the text of a
// settings file that gets a key set, and as a whole settings file read through FormStorage.
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include "ui/form_storage.h"
#include "ui/ini_document.h"
#include "ui/setting_values.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    if (const auto font = ui::ParseFont(text)) {
        // What parses must format and parse back to the same value.
        const auto again = ui::ParseFont(ui::FormatFont(*font));
        if (!again || !(*again == *font)) __builtin_trap();
    }
    (void)ui::ParseColor(text);
    if (const auto rect = ui::ParseRect(text)) {
        if (ui::ParseRect(ui::FormatRect(*rect)) != rect) __builtin_trap();
    }
    (void)ui::ParseBool(text);
    (void)ui::ParseInt(text);

    // Any text must read back as it was written, and a file's text must come back byte for
    // byte apart from the key that was set.
    if (ui::UnquoteIniValue(ui::QuoteIniValue(text)) != text) __builtin_trap();
    if (ui::IniDocument(bytes).Bytes() != bytes) __builtin_trap();
    ui::IniDocument ini(bytes);
    ini.SetValue(QStringLiteral("GezinForm"), QStringLiteral("TktFont_Font"), text);
    if (ui::IniDocument(ini.Bytes())
            .Value(QStringLiteral("gezinform"), QStringLiteral("tktfont_font")) != text) {
        __builtin_trap();
    }

    static const QString file = QDir::tempPath() + QStringLiteral("/fuzz_setting_values.ini");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
    f.close();
    ui::FormStorage storage(file, QStringLiteral("GezinForm"));
    bool flag = false;
    ui::FontSetting font;
    storage.AddBool(
        QStringLiteral("showHint.Checked"), [&] { return flag; }, [&](bool v) { flag = v; });
    storage.AddFont(
        QStringLiteral("TktFont.Font"), [&] { return font; },
        [&](const ui::FontSetting& v) { font = v; });
    storage.Restore();
    (void)storage.ReadInteger(QStringLiteral("Persoon_Refno"), 1);
    return 0;
}
