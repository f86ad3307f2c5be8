/*
 * Finds a year in free text by tracking runs of digits.
 */
#include "export/site_years.h"

namespace site {

int YearOf(std::string_view date) {
    int found = 0, run = 0, value = 0;
    // Goes one past the end so that a run closing the text is also judged.
    for (std::size_t i = 0; i <= date.size(); ++i) {
        if (i < date.size() && date[i] >= '0' && date[i] <= '9') {
            value = value * 10 + (date[i] - '0');
            if (++run > 4) value = 0;
            continue;
        }
        if (run == 4) found = value;
        run = 0;
        value = 0;
    }
    return found;
}

}  // namespace site
