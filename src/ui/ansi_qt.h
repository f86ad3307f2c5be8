// The engine's text (Windows-1252, one byte per character) at the Qt edge.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace ui {

// Every byte becomes one character; the dagger 0x86 becomes U+2020.
QString FromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);
// Whether every character of `text` has a Windows-1252 byte.
bool FitsAnsi(const QString& text);

}  // namespace ui
