// A publication form laid out on a page recorder's pages: the form's title as the pages' title
// line, its paragraphs in the body font between the margins (headings larger, names bold,
// children indented), the index of names after them, and each page's decorations.
#pragma once

#include "family/forms/form.h"

namespace print {
class TPageRecorder;
}

namespace forms {

// Records the form as a new document of `printer` (its text options give the margins, fonts
// and decorations; its title lines become the form's title). Returns the number of pages.
int LayOutFormOnPages(const family::forms::Form& form, print::TPageRecorder& printer);

}  // namespace forms
