// Parses arbitrary bytes as the stored text options of the preview printer; what parses must
// format and parse back to the same options and the same text.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include "print/pages/text_options.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<print::TTextOptions> options =
        print::ParseTextOptions(QString::fromUtf8(bytes));
    if (!options) return 0;
    const QString text = print::FormatTextOptions(*options);
    const std::optional<print::TTextOptions> again = print::ParseTextOptions(text);
    if (!again || !again->SameStored(*options)) __builtin_trap();
    if (print::FormatTextOptions(*again) != text) __builtin_trap();
    return 0;
}
