// One JSON object per line, keys in the order they are added. Text values are the engine's
// Windows-1252 text and are written as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

class JsonObject {
  public:
    JsonObject& Text(std::string_view key, std::string_view ansiValue);
    JsonObject& Number(std::string_view key, int64_t value);
    JsonObject& Bool(std::string_view key, bool value);
    // A value that is already JSON (a nested object or a list).
    JsonObject& Raw(std::string_view key, std::string_view json);
    std::string Str() const { return m_text + "}"; }

  private:
    void Key(std::string_view key);
    std::string m_text = "{";
};

// A JSON string literal of Windows-1252 text.
std::string JsonString(std::string_view ansi);
// The same, appended to `out`.
void AppendJsonString(std::string& out, std::string_view ansi);
// The string's characters without the quotes, appended to `out`: a text given in pieces.
void AppendJsonCharacters(std::string& out, std::string_view ansi);

}  // namespace cli
