// A form as plain text: one paragraph a line, headings on their own line, then the index of
// names. Windows-1252, lines ended by "\n".
#pragma once

#include <string>

#include "family/forms/form.h"

namespace family::forms {

std::string FormText(const Form& form);

// The pages the text fills on A4 at 10 points: lines wrapped at 90 characters, 60 lines a
// page, at least one page.
int TextPages(const std::string& text);

}  // namespace family::forms
